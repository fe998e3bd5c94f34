// The DLL's unwind tables, registered with the unwinder linked into the DLL. The compiler's
// start-up code registers them with a shared libgcc_s_dw2-1.dll instead when it finds one
// loaded in the process: the DLL's own unwinder then knows no table for the DLL's code, and
// every exception thrown inside the DLL ends the process. The start-up code asks for that
// module through the DLL's import slot of GetModuleHandleA, defined here: for that one
// name the DLL is told that no such module is loaded, so that the tables always go to its
// own unwinder.

#include "frame/runtime_resources.h"
#include "platform/win32/win32_api.h"

namespace {

HMODULE WINAPI unlessSharedRuntime(LPCSTR name) {
  if (name != nullptr && ::lstrcmpiA(name, "libgcc_s_dw2-1.dll") == 0) return nullptr;
  static const auto real = reinterpret_cast<HMODULE(WINAPI*)(LPCSTR)>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetModuleHandleA")));
  return real(name);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {
extern void* const kImportGetModuleHandleA asm("__imp__GetModuleHandleA@4");
void* const kImportGetModuleHandleA = reinterpret_cast<void*>(&unlessSharedRuntime);

// The runtime's last work at unload, the deregistration of the tables, which the linker
// routes here (--wrap): then nothing of it runs any more in this load, and what it still
// holds is given back.
void* __real___deregister_frame_info(const void* begin);
void* __wrap___deregister_frame_info(const void* begin) {
  void* registration = __real___deregister_frame_info(begin);
  vantrel::frame::releaseRuntimeResources();
  return registration;
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
