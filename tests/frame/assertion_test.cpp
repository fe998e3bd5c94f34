/*
 * Pins both builds of VANTREL_ASSERT: with NDEBUG the condition is not evaluated; without it the
 * condition runs once, and a false one ends the process naming file, line and condition.
 */
#include "frame/assertion.h"

#include <gtest/gtest.h>

namespace vantrel::frame {
namespace {

#ifdef NDEBUG
TEST(Assertion, ReleaseBuildsNeverEvaluateTheCondition) {
  int evaluations = 0;
  VANTREL_ASSERT(++evaluations == 0);
  EXPECT_EQ(evaluations, 0);
}
#else
TEST(Assertion, HoldingConditionPassesOnce) {
  int evaluations = 0;
  VANTREL_ASSERT(++evaluations == 1);
  EXPECT_EQ(evaluations, 1);
}

TEST(AssertionDeathTest, BrokenConditionStopsTheProcessNamingIt) {
  const int size = 0;
  EXPECT_DEATH(VANTREL_ASSERT(size > 0), "assertion_test.cpp:[0-9]+: assertion failed: size > 0");
}
#endif

}  // namespace
}  // namespace vantrel::frame
