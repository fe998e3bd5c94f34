#include <new>

#include "frame/caller_boundary.h"
#include "platform/win32/win32_api.h"
#include "vantrel.h"

namespace vantrel::frame {
namespace {

DWORD exceptionCode(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return VANTREL_EXCEPTION_OUT_OF_MEMORY;
  } catch (...) {
    return VANTREL_EXCEPTION_UNEXPECTED;
  }
}

}  // namespace

void passToCaller(std::exception_ptr failure) {
  const DWORD code = exceptionCode(failure);
  // The C++ exception ends here, inside the DLL; the host's frames see only the system's.
  failure = nullptr;
  ::RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  // A handler cannot continue a noncontinuable exception: the system raises another instead.
  __builtin_unreachable();
}

}  // namespace vantrel::frame
