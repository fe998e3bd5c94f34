#pragma once

#include <windows.h>

namespace vantrel::test {

// Runs call under a structured exception handler of the host's own, registered on the
// thread's handler chain as a compiler's __try/__except registers one. Gives the code of
// the structured exception that ended the call, or 0 when the call returned. The frames
// between are left as __except leaves them: call must hold nothing that needs destroying.
DWORD structuredExceptionOf(void (*call)(void* context), void* context);

}  // namespace vantrel::test
