#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "inspect/write_access.h"

namespace vantrel::inspect {
namespace {

// Opening with an access right asks for it and writes nothing.
bool opens(const std::string& path, DWORD access, DWORD flags) {
  const HANDLE handle =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

}  // namespace

bool canWriteFile(const std::string& path) { return opens(path, GENERIC_WRITE, 0); }

// A folder's read-only attribute does not keep files out of it; its access list does.
bool canAddFiles(const std::string& folder) {
  return opens(folder, FILE_ADD_FILE, FILE_FLAG_BACKUP_SEMANTICS);
}

std::string folderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return ".";
  // "C:\file" and "\file" are in the root folder, which keeps its separator.
  if (separator == 0 || (separator == 2 && path[1] == ':')) return path.substr(0, separator + 1);
  return path.substr(0, separator);
}

}  // namespace vantrel::inspect
