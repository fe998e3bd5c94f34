/*
 * Answers from the permission bits and access rules that access() applies to the real user, and
 * finds folders by the last slash.
 */
#include <unistd.h>

#include "inspect/write_access.h"

namespace vantrel::inspect {

bool canWriteFile(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool canAddFiles(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

std::string folderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of('/');
  if (separator == std::string::npos) return ".";
  // "/a.db" gives "/", where cutting at the separator would leave an empty name.
  return separator == 0 ? "/" : path.substr(0, separator);
}

}  // namespace vantrel::inspect
