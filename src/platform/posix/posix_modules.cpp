#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {

Outcome<UniqueModule> PosixPlatform::loadModule(const char* path) {
  // The loader would wait on a FIFO or read a device; it gets regular files only.
  struct stat info {};
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return {{}, error::kOpenFailed};
  // A bare name is the file in the current folder, the one the caller's status query saw,
  // not a name for the loader to look up along its search path.
  const std::string file = std::strchr(path, '/') == nullptr ? std::string("./") + path : path;
  ModuleHandle module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {{}, error::kGeneralFailure};
  return {UniqueModule(module), error::kSuccess};
}

void* PosixPlatform::findSymbol(ModuleHandle module, const char* name) {
  return ::dlsym(module, name);
}

bool PosixPlatform::freeModule(ModuleHandle module) { return ::dlclose(module) == 0; }

}  // namespace vantrel::platform
