#pragma once

#include <cstddef>
#include <string>

namespace vantrel::database {

class Database;

// The engine runs from the first open of a database until shutdown.
[[nodiscard]] bool isEngineRunning();

// Closes every database still open, with its row sets and stored queries, and stops the
// engine; the next open starts it again. Also runs when the library unloads.
void shutdownEngine() noexcept;

// The databases open at the moment.
[[nodiscard]] std::size_t openDatabaseCount();

// For tests: called before every statement is prepared, with its text; it may throw to
// stand for an engine fault of any class. Null for none.
using StatementFault = void (*)(const std::string& sql);
void setStatementFault(StatementFault fault);
[[nodiscard]] bool hasStatementFault();
void beforePrepare(const std::string& sql);

// For Database only.
void startEngine();
void registerDatabase(Database& database);
void unregisterDatabase(Database& database);

}  // namespace vantrel::database
