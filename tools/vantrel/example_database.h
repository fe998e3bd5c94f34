#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::tool {

// Writes the example schema database to path (replacing a file there); throws
// std::runtime_error with the reason when it cannot, leaving nothing behind.
void writeExampleDatabase(const std::filesystem::path& path);

// Names of algorithm files that the example database knows, for the demo's folder.
const std::vector<std::string>& exampleAlgorithmFiles();

}  // namespace vantrel::tool
