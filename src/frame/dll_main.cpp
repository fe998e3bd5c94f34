// The DLL's entry point, which the runtime's own calls around its static construction and
// destruction. Unload runs the module object's ExitInstance; a process that is ending
// must not have it release COM objects or call other DLLs, which may be gone already.
#include "frame/vantrel_app.h"
#include "platform/win32/win32_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
    vantrel::frame::VantrelApp::leaveToProcessExit();
  }
  return TRUE;
}
