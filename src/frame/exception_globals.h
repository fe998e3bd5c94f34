#pragma once

namespace vantrel::frame {

// Takes the TLS slots that hold every thread's C++ exception state (exception_globals.cpp).
// At load, before anything can throw; false when the system has no two adjacent slots left
// in the threads' information blocks, and then the DLL does not load.
bool reserveExceptionGlobals() noexcept;

}  // namespace vantrel::frame
