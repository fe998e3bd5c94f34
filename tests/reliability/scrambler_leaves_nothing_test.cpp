#include <gtest/gtest.h>

#include <string>

#include "reliability/leaves_nothing.h"
#include "scrambler/working_buffer.h"
#include "vantrel.h"

namespace vantrel {
namespace {

class RefuseAll : public scrambler::AllocationGate {
  bool allows(std::size_t /*size*/) noexcept override { return false; }
};

// The scrambler holds only memory: the leak checker of the sanitizer build sees it, and
// this shows it holds nothing else.
TEST(LeavesNothing, Scrambler) {
  char out[64] = {};
  test::expectEachLeavesNothing({
      {"encrypt", [&] { EncryptString("serial", "key", out); }},
      {"decrypt", [&] { DecryptString("0A1B", "key", out); }},
      {"empty key", [&] { EncryptString("serial", "", out); }},
      {"null text", [&] { DecryptString(nullptr, "key", out); }},
      {"not scrambled", [&] { DecryptString("xyz", "key", out); }},
      {"memory exhausted",
       [&] {
         RefuseAll refuseAll;
         const scrambler::ScopedAllocationGate installed(refuseAll);
         EncryptString("serial", "key", out);
         DecryptString("0A1B", "key", out);
       }},
  });
}

}  // namespace
}  // namespace vantrel
