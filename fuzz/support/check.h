#pragma once

#include <cstdlib>

namespace vantrel::fuzz {

// A property that fails aborts, which libFuzzer records as a finding.
inline void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace vantrel::fuzz
