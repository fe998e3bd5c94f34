#pragma once

#include <cstdio>
#include <cstdlib>

// VANTREL_ASSERT(condition) states an invariant of the library's own making, one that no
// caller's input can break, so that a failure is always a fault of ours. The debug and
// sanitize builds stop there, naming the condition and its place; the release builds, the
// DLL's among them, leave the check out and never evaluate the condition.
#ifdef NDEBUG
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): nothing at all of the condition in release
#define VANTREL_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the condition's text and its place
#define VANTREL_ASSERT(condition) \
  (static_cast<bool>(condition)   \
       ? static_cast<void>(0)     \
       : ::vantrel::frame::assertionFailed(#condition, __FILE__, __LINE__))
#endif

namespace vantrel::frame {

[[noreturn]] inline void assertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace vantrel::frame
