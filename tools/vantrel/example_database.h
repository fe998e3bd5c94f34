#pragma once

#include <string>
#include <vector>

namespace vantrel::tool {

// Writes the example schema database to path (replacing a file there); throws
// std::runtime_error with the reason when it cannot.
void writeExampleDatabase(const std::string& path);

// Names of algorithm files that the example database knows, for the demo's folder.
const std::vector<std::string>& exampleAlgorithmFiles();

}  // namespace vantrel::tool
