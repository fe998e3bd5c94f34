#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "scrambler/working_buffer.h"
#include "support/guarded_output.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using test::GuardedOutput;

// Refuses the given allocation (counting from 1) of the scrambler while it lives.
class RefusedAllocation : public scrambler::AllocationGate {
 public:
  explicit RefusedAllocation(std::size_t which) : toRefuse_(which) {}

  bool allows(std::size_t /*size*/) noexcept override { return ++seen_ != toRefuse_; }
  [[nodiscard]] bool refused() const { return seen_ >= toRefuse_; }

 private:
  std::size_t seen_ = 0;
  std::size_t toRefuse_;
  scrambler::ScopedAllocationGate installed_{*this};
};

using Export = int (*)(const char*, const char*, char*);

// Refuses each allocation of the call in turn; each refusal must fail the call and leave
// the output alone. Leaks would show under the leak checker.
void expectEachRefusalFails(Export call, const std::string& input, std::size_t outputSize) {
  for (std::size_t which = 1;; ++which) {
    GuardedOutput output(outputSize);
    RefusedAllocation refusal(which);
    const int result = call(input.c_str(), "key", output.data());
    if (!refusal.refused()) {
      EXPECT_GT(which, 1U) << "the call allocated nothing";
      EXPECT_NE(output.contents(), output.untouched());
      return;
    }
    EXPECT_EQ(result, -1) << "allocation " << which;
    EXPECT_EQ(output.contents(), output.untouched()) << "allocation " << which;
  }
}

TEST(MemoryExhaustionTest, EncryptFailsAtEachAllocation) {
  expectEachRefusalFails(EncryptString, "serial number", 27);
}

TEST(MemoryExhaustionTest, DecryptFailsAtEachAllocation) {
  std::string scrambled(27, '\0');
  ASSERT_EQ(EncryptString("serial number", "key", scrambled.data()), 0);
  scrambled.resize(26);
  expectEachRefusalFails(DecryptString, scrambled, 14);
  expectEachRefusalFails(DecryptString, "not hex", 4);
}

}  // namespace
}  // namespace vantrel
