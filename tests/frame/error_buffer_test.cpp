/*
 * Checks the copy into a caller's buffer of a stated size by surrounding that size with guard
 * bytes. It also pins the split of work between the two functions: clearing zeroes the buffer,
 * while copying writes the text and leaves what lies behind it.
 */
#include "frame/error_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vantrel::frame {
namespace {

// Not zero, so that an untouched byte can be told from a cleared one.
constexpr char kGuard = '\x5A';

struct CopyCase {
  int size;
  const char* text;
  std::string expected;
};

class CopyToErrorBufferTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyToErrorBufferTest, CopiesAtMostSizeMinusOneAndNeverPastTheBuffer) {
  const CopyCase& c = GetParam();
  std::array<char, 64> memory{};
  memory.fill(kGuard);
  clearErrorBuffer(memory.data(), c.size);
  CopyToErrorBuffer(memory.data(), c.size, c.text);

  const auto size = static_cast<std::size_t>(c.size);
  EXPECT_EQ(std::string(memory.data(), c.expected.size()), c.expected);
  // With size 8 the text is cut to the 7 characters "a longe", byte 7 must be zero, and bytes 8 to
  // 63 must still hold the guard. With size 0 the whole array must.
  for (std::size_t i = c.expected.size(); i < size; ++i) EXPECT_EQ(memory[i], '\0') << i;
  for (std::size_t i = size; i < memory.size(); ++i) EXPECT_EQ(memory[i], kGuard) << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CopyToErrorBufferTest,
                         testing::Values(CopyCase{0, "text", ""}, CopyCase{1, "text", ""},
                                         CopyCase{2, "text", "t"}, CopyCase{5, "text", "text"},
                                         CopyCase{16, "text", "text"}, CopyCase{16, "", ""},
                                         CopyCase{8, "a longer failure text", "a longe"}));

TEST(CopyToErrorBuffer, NullBufferReceivesNothing) {
  clearErrorBuffer(nullptr, 10);
  CopyToErrorBuffer(nullptr, 10, "text");
  SUCCEED();
}

TEST(CopyToErrorBuffer, SecondCopyOverwritesTheStartOfTheFirst) {
  std::array<char, 16> buffer{};
  clearErrorBuffer(buffer.data(), static_cast<int>(buffer.size()));
  CopyToErrorBuffer(buffer.data(), static_cast<int>(buffer.size()), "first text");
  CopyToErrorBuffer(buffer.data(), static_cast<int>(buffer.size()), "2nd");
  // Only three characters are replaced and no terminator follows them, so the tail "st text" shows
  // through. Callers must clear first.
  EXPECT_STREQ(buffer.data(), "2ndst text");
}

}  // namespace
}  // namespace vantrel::frame
