#pragma once

#include "context.h"

namespace vantrel::tool {

// The library's exceptions end the run with the status kException. In one C++ runtime the
// catch of main sees them; out of Vantrel.dll they arrive as structured exceptions, which
// this routes there.
#ifdef _WIN32
void exitOnLibraryExceptions(const Context& context);
#else
inline void exitOnLibraryExceptions(const Context& /*context*/) {}
#endif

}  // namespace vantrel::tool
