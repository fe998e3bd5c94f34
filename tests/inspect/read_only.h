#pragma once

#include <string>

namespace vantrel::test {

// Makes a file, or a folder's list of files, read-only for this process while it lives,
// root included where the file system can tell (the immutable flag); restores it after.
// Windows has no such switch for folders: there a folder stays as it is.
class ReadOnly {
 public:
  explicit ReadOnly(std::string path);
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  ~ReadOnly();

 private:
  std::string path_;
};

}  // namespace vantrel::test
