#include <dlfcn.h>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {

Outcome<ModuleHandle> PosixPlatform::loadModule(const char* path) {
  ModuleHandle module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {nullptr, error::kGeneralFailure};
  return {module, error::kSuccess};
}

void* PosixPlatform::findSymbol(ModuleHandle module, const char* name) {
  return ::dlsym(module, name);
}

bool PosixPlatform::freeModule(ModuleHandle module) { return ::dlclose(module) == 0; }

}  // namespace vantrel::platform
