#include <cstring>
#include <string>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {

Outcome<UniqueModule> Win32Platform::loadModule(const char* path) {
  // A bare name is the file in the current folder, the one the caller's status query saw;
  // the loader would look in the system's folders first.
  const bool bare = std::strpbrk(path, "\\/:") == nullptr;
  const std::string file = bare ? std::string(".\\") + path : path;
  HMODULE module = ::LoadLibraryA(file.c_str());
  if (module == nullptr) return {{}, lastCause()};
  return {UniqueModule(module), error::kSuccess};
}

void* Win32Platform::findSymbol(ModuleHandle module, const char* name) {
  // The caller casts the address back to the function type it expects.
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

bool Win32Platform::freeModule(ModuleHandle module) {
  return ::FreeLibrary(static_cast<HMODULE>(module)) != FALSE;
}

}  // namespace vantrel::platform
