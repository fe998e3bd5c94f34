#pragma once

#include <string>

namespace vantrel::inspect {

// What the update needs of the file system, asked of the system without writing anything:
// the file opened for writing, and a new file (the engine's journal or lock file) in its
// folder.
bool canWriteFile(const std::string& path);
bool canAddFiles(const std::string& folder);

// The folder of the file at path, "." for a bare name.
std::string folderOf(const std::string& path);

}  // namespace vantrel::inspect
