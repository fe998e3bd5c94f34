#pragma once

#include <cstddef>

namespace vantrel::database {

// The engine runs from the first open of a database until shutdown.
[[nodiscard]] bool isEngineRunning();

// Closes every database still open, with its row sets and stored queries, and stops the
// engine; the next open starts it again. Also runs when the library unloads.
void shutdownEngine() noexcept;

// The databases open at the moment.
[[nodiscard]] std::size_t openDatabaseCount();

}  // namespace vantrel::database
