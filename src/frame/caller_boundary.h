#pragma once

#include <exception>
#include <utility>

namespace vantrel::frame {

// Hands an exception that an export lets pass on to the export's caller. Within one C++
// runtime it is raised again, the same object; out of the DLL, where no C++ exception can
// unwind into the host, it becomes a structured exception. Each build links one of the two.
[[noreturn]] void passToCaller(std::exception_ptr failure);

// Runs an export's body. What escapes it reaches the caller through passToCaller, once the
// body has unwound and the C++ exception is no longer being handled.
template <typename Body>
int acrossBoundary(Body&& body) {
  std::exception_ptr failure;
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    failure = std::current_exception();
  }
  passToCaller(std::move(failure));
}

}  // namespace vantrel::frame
