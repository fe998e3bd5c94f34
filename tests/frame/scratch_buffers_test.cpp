/*
 * Exercises the shared scratch buffers at their limits; they keep their content between calls, so
 * each step builds on what the last one left.
 */
#include "frame/scratch_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vantrel::frame {
namespace {

TEST(ScratchBuffers, FormattingReplacesAndCutsAtCapacity) {
  formatMessage("%s", std::string(2000, 'x').c_str());
  EXPECT_EQ(std::strlen(MessageScratch), kMessageScratchSize - 1);

  formatMessage("short %d", 7);
  EXPECT_STREQ(MessageScratch, "short 7");

  formatInto(FormatScratch, kFormatScratchSize, "%s", std::string(300, 'y').c_str());
  EXPECT_EQ(std::string(FormatScratch), std::string(kFormatScratchSize - 1, 'y'));
}

TEST(ScratchBuffers, AppendingStopsAtCapacityAndStaysTerminated) {
  formatMessage("%s", std::string(790, 'a').c_str());
  appendToMessageScratch("0123456789");
  // 790 characters plus 9 fill the 799 available, so the final '9' is dropped.
  EXPECT_EQ(std::string(MessageScratch), std::string(790, 'a') + "012345678");

  appendToMessageScratch("more");
  EXPECT_EQ(std::strlen(MessageScratch), kMessageScratchSize - 1);

  // Formatting an empty string empties the buffer, so the append starts at the beginning.
  formatMessage("%s", "");
  appendToMessageScratch("abc");
  EXPECT_STREQ(MessageScratch, "abc");
}

}  // namespace
}  // namespace vantrel::frame
