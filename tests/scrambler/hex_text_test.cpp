/*
 * Tests the conversion between bytes and hexadecimal text on fixed tables. Decoding works in
 * place: DecodeHexText overwrites the characters with the decoded bytes and returns their count,
 * where 0 stands for failure.
 */
#include "scrambler/hex_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::scrambler {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexTextTest, EncodesTwoUpperCaseDigitsPerByteHighFirst) {
  const Bytes data = {0x00, 0x09, 0x1F, 0xA0, 0xFF, 0x5C};
  const auto text = EncodeHexText(data);
  ASSERT_TRUE(text);
  // Six bytes give twelve digits, and bytes() also counts the terminating zero.
  EXPECT_EQ(text->bytes().size(), 13U);
  EXPECT_EQ(std::string(text->chars()), "00091FA0FF5C");
}

// Decodes a copy of the text and gives the bytes obtained, or none when the count is 0.
Bytes decoded(const std::string& text) {
  Bytes bytes(text.begin(), text.end());
  const std::size_t count = DecodeHexText(bytes);
  // The vector still has the length of the text, so the tail past the decoded bytes must be cut
  // off before comparing.
  bytes.resize(count);
  return bytes;
}

TEST(HexTextTest, DecodesTheRangeFromZeroToCapitalF) {
  const struct {
    std::string text;
    Bytes expected;
  } cases[] = {
      {"00", {0x00}},
      {"0123456789ABCDEF", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
      {"FF", {0xFF}},
      // The seven characters between '9' and 'A' count as 0 in either position.
      {":;<=>?@0", {0x00, 0x00, 0x00, 0x00}},
      {"9:A;B<C=", {0x90, 0xA0, 0xB0, 0xC0}},
      {">9?F@A", {0x09, 0x0F, 0x0A}},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(c.text), c.expected) << c.text;
}

// A valid start does not count: "001122G3" has three good pairs before the bad one, yet the result
// must be 0 and not 3.
TEST(HexTextTest, AnyBadCharacterOrAnOddLengthFailsTheWholeText) {
  const struct {
    const char* fault;
    std::vector<std::string> texts;
  } cases[] = {
      {"lower case", {"0a", "a0", "ab"}},
      {"just above 'F'", {"G0", "0G"}},
      {"just below '0'", {"/0", "0/", " 0"}},
      {"high bytes", {"0\x80", std::string{'\xC1', '0'}, "\xFF\xFF"}},
      {"after valid pairs", {"001122G3", "0011220g"}},
      {"odd length", {"0", "ABC", "0011223"}},
  };
  for (const auto& c : cases) {
    for (const auto& text : c.texts) {
      // Calls DecodeHexText directly, as the returned count itself is what is checked.
      Bytes bytes(text.begin(), text.end());
      EXPECT_EQ(DecodeHexText(bytes), 0U) << c.fault << ": " << text;
    }
  }
}

}  // namespace
}  // namespace vantrel::scrambler
