#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_names.h"

namespace vantrel::tool {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return {argv, argv + argc};
}

void keepOutputBytes() {}

std::string libraryText(const std::string& argument) { return argument; }

std::optional<std::string> libraryPath(const std::string& argument) { return argument; }

std::filesystem::path nativePath(const std::string& argument) { return argument; }

std::optional<std::string> whyUnopenable(const std::string& argument, bool folder) {
  // Without waiting, as the library opens files: a FIFO must not hold the tool.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
  const int descriptor = ::open(argument.c_str(), flags);  // NOLINT(cppcoreguidelines-pro-type-vararg)
  if (descriptor < 0) return std::strerror(errno);
  struct stat status {};
  const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  ::close(descriptor);
  if (!folder && !regular) return "not a regular file";
  return std::nullopt;
}

}  // namespace vantrel::tool
