#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vantrel::test {

// Runs a command line with its standard streams on the three files; gives the exit status,
// -1 when the process did not end normally or within a minute. On Windows the command line
// is in the code page, or with utf8 in UTF-8, for names the code page cannot hold.
int runProcess(const std::string& commandLine, const std::string& inputFile,
               const std::string& outputFile, const std::string& errorFile, bool utf8 = false);

// The whole of a file, such as one a process wrote; empty when there is none.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vantrel::test
