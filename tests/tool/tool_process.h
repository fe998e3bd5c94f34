#pragma once

#include <string>

namespace vantrel::test {

// Runs a command line with its standard streams on the three files; gives the exit status,
// -1 when the process did not end normally or within a minute.
int runProcess(const std::string& commandLine, const std::string& inputFile,
               const std::string& outputFile, const std::string& errorFile);

}  // namespace vantrel::test
