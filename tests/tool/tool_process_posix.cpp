#include <sys/wait.h>

#include <cstdlib>

#include "tool_process.h"

namespace vantrel::test {

int runProcess(const std::string& commandLine, const std::string& inputFile,
               const std::string& outputFile, const std::string& errorFile, bool /*utf8*/) {
  const std::string command = "timeout 60 " + commandLine + " <\"" + inputFile + "\" >\"" +
                              outputFile + "\" 2>\"" + errorFile + "\"";
  // The shell is the point: it redirects the streams and bounds the run.
  const int result = std::system(command.c_str());  // NOLINT(cert-env33-c)
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

}  // namespace vantrel::test
