#pragma once

// The Windows headers, without the parts and macros that clash with standard C++.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/platform.h"

namespace vantrel::platform {

inline HANDLE toWin32(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

inline Handle fromWin32(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

inline ErrorCode lastCause() { return static_cast<ErrorCode>(::GetLastError()); }

inline ErrorCode causeUnless(BOOL succeeded) {
  return succeeded != FALSE ? error::kSuccess : lastCause();
}

}  // namespace vantrel::platform
