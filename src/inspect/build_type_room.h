#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vantrel::inspect {

// The room GetDbVersionNumbersV2 needs for the build type of the database at path: the
// longest BuildType its build query gives, as the export renders it, plus the terminating
// zero. Read through the engine the exports use, so Jet files count too. Empty when the
// database cannot be read; the export, called without a build type buffer then, reports why.
std::optional<std::size_t> buildTypeRoom(const std::string& path);

}  // namespace vantrel::inspect
