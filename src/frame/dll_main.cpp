// The DLL's entry point, which the runtime's own calls around its static construction and
// destruction. Load takes the runtime's exception state for every thread, so that no throw
// needs memory the process may not have. Unload runs the module object's ExitInstance; a
// process that is ending must not have it release COM objects or call other DLLs, which
// may be gone already.
#include "frame/exception_globals.h"
#include "frame/vantrel_app.h"
#include "platform/win32/win32_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return vantrel::frame::reserveExceptionGlobals() ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
    vantrel::frame::VantrelApp::leaveToProcessExit();
  }
  return TRUE;
}
