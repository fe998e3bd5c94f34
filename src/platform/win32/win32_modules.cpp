#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {

Outcome<ModuleHandle> Win32Platform::loadModule(const char* path) {
  HMODULE module = ::LoadLibraryA(path);
  if (module == nullptr) return {nullptr, lastCause()};
  return {module, error::kSuccess};
}

void* Win32Platform::findSymbol(ModuleHandle module, const char* name) {
  // The caller casts the address back to the function type it expects.
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

bool Win32Platform::freeModule(ModuleHandle module) {
  return ::FreeLibrary(static_cast<HMODULE>(module)) != FALSE;
}

}  // namespace vantrel::platform
