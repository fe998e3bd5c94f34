#pragma once

#include <windows.h>

namespace vantrel::test {

// Points the module's import slot of a function, imported by name from the given system
// DLL, at a replacement of the same type: the module's calls of it then reach the host.
bool redirectImport(HMODULE module, const char* dll, const char* function, FARPROC replacement);

template <typename Function>
bool redirectImport(HMODULE module, const char* dll, const char* function, Function* replacement) {
  // Through the generic function pointer type, which any function pointer may become.
  return redirectImport(module, dll, function,
                        reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(replacement)));
}

}  // namespace vantrel::test
