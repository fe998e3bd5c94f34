#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scrambler/hex_text.h"
#include "scrambler/key_stream.h"
#include "scrambler/scramble_rounds.h"
#include "scrambler/text_bytes.h"
#include "support/guarded_output.h"
#include "support/upper_hex.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using test::GuardedOutput;
using test::isUpperHex;

// Text bytes from 1 to 255 that differ from one length and seed to the next.
std::string sampleText(std::size_t length, std::size_t seed) {
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    // The remainder is at most 254, so the byte lies in 1 to 255 and cannot end the text early.
    // With seed 1 the text starts 8, 139, 15. As 131 and 255 share no factor, the bytes repeat
    // only after 255 positions.
    text[i] = static_cast<char>(1 + (i * 131 + seed * 7) % 255);
  }
  return text;
}

std::string encrypted(const std::string& text, const std::string& key) {
  // Two hex digits per text byte and the terminating zero.
  GuardedOutput output(2 * text.size() + 1);
  EXPECT_EQ(EncryptString(text.c_str(), key.c_str(), output.data()), 0);
  return output.text();
}

// Scrambles and unscrambles through the exports, checking every byte each call writes.
void expectRoundTrip(const std::string& text, const std::string& key) {
  // Writable copies, so that a write through the inputs would show.
  std::vector<char> textInput(text.c_str(), text.c_str() + text.size() + 1);
  std::vector<char> keyInput(key.c_str(), key.c_str() + key.size() + 1);
  SCOPED_TRACE("text of " + std::to_string(text.size()) + ", key of " + std::to_string(key.size()));

  GuardedOutput scrambled(2 * text.size() + 1);
  // A failed ASSERT leaves only this function, not the test that called it; callers that loop have
  // to look for the failure themselves.
  ASSERT_EQ(EncryptString(textInput.data(), keyInput.data(), scrambled.data()), 0);
  const std::string scrambledText = scrambled.text();
  ASSERT_EQ(scrambledText.size(), 2 * text.size());
  for (const char c : scrambledText) ASSERT_TRUE(isUpperHex(c)) << scrambledText;
  // scrambledText was read from this same buffer, so what this compares is the rest: the bytes
  // after the terminating zero must still hold the preset.
  EXPECT_EQ(scrambled.contents(), scrambled.holding(scrambledText));

  GuardedOutput restored(scrambledText.size() / 2 + 1);
  std::vector<char> scrambledInput(scrambledText.c_str(),
                                   scrambledText.c_str() + scrambledText.size() + 1);
  ASSERT_EQ(DecryptString(scrambledInput.data(), keyInput.data(), restored.data()), 0);
  EXPECT_EQ(restored.contents(), restored.holding(text));

  EXPECT_EQ(std::string(textInput.data()), text);
  EXPECT_EQ(std::string(keyInput.data()), key);
  EXPECT_EQ(std::string(scrambledInput.data()), scrambledText);
}

TEST(StringExportsTest, RoundTripsEveryLengthUnderShorterEqualAndLongerKeys) {
  for (std::size_t n = 1; n <= 300; ++n) {
    const std::string text = sampleText(n, n);
    for (const std::size_t k : {std::size_t{1}, std::size_t{2}, n - 1, n, n + 1, 3 * n}) {
      // For n = 1 the key length n - 1 is 0, and an empty key is an error rather than a round
      // trip.
      if (k == 0) continue;
      expectRoundTrip(text, sampleText(k, k + 1000));
      // Stops at the first fatal failure, which would otherwise be followed by reports from up to
      // 1800 combinations.
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(StringExportsTest, RoundTripsEveryByteValue) {
  std::string everyByte;
  for (int value = 1; value <= 255; ++value) {
    everyByte += static_cast<char>(value);
    expectRoundTrip(std::string(1, static_cast<char>(value)), "\x80k");
  }
  expectRoundTrip(everyByte, "key");
  expectRoundTrip(std::string(everyByte.rbegin(), everyByte.rend()), "\xFF\x01");
}

TEST(StringExportsTest, OnlyTheKeyBytesTheTextReachesMatter) {
  // The text has seven bytes and so has "Vantrel", so the longer key differs only beyond the
  // text's reach. "Vantrem" differs in the seventh byte, the last one that still counts.
  EXPECT_EQ(encrypted("SN-0042", "Vantrel"), encrypted("SN-0042", "Vantrel, and more"));
  EXPECT_NE(encrypted("SN-0042", "Vantrel"), encrypted("SN-0042", "Vantrem"));
}

TEST(StringExportsTest, MissingOrEmptyArgumentsFailAndLeaveTheOutputAlone) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {{nullptr, "key"}, {"", "key"}, {"41", nullptr}, {"41", ""}, {nullptr, nullptr}};
  // "41" is both a usable text and valid hexadecimal, so in the rows that use it the key alone
  // must cause the failure, in either direction.
  for (const auto& c : cases) {
    GuardedOutput output(8);
    EXPECT_EQ(EncryptString(c.text, c.key, output.data()), -1);
    EXPECT_EQ(output.contents(), output.untouched());
    EXPECT_EQ(DecryptString(c.text, c.key, output.data()), -1);
    EXPECT_EQ(output.contents(), output.untouched());
  }
}

// Unlike a missing argument, which leaves the output untouched, malformed text returns -1 and
// still writes a terminating zero. The valid form has 12 digits, so the derived cases have 11 and
// 13 characters, or 12 with a bad one after five good pairs.
TEST(StringExportsTest, AnInvalidScrambledTextGivesTheEmptyText) {
  const std::string valid = encrypted("serial", "key");
  const std::string cases[] = {
      "0a", "G0", "0\x80", valid.substr(1), valid + "F", valid.substr(0, 10) + "g0",
  };
  for (const auto& scrambled : cases) {
    GuardedOutput output(scrambled.size() / 2 + 1);
    EXPECT_EQ(DecryptString(scrambled.c_str(), "key", output.data()), -1) << scrambled;
    EXPECT_EQ(output.contents(), output.holding("")) << scrambled;
  }
}

TEST(StringExportsTest, CharactersBetweenNineAndCapitalADecryptAsZero) {
  const std::string scrambled = encrypted("serial", "key");
  GuardedOutput expected(scrambled.size() / 2 + 1);
  // Positions 4 and 5 are the high and the low digit of the third byte, so both halves of a pair
  // are covered.
  for (const std::size_t position : {std::size_t{4}, std::size_t{5}}) {
    std::string withZero = scrambled;
    withZero[position] = '0';
    // The altered digit changes what is decrypted, so neither success nor a particular text is
    // assumed; the other characters only have to give the same result as '0'.
    const int result = DecryptString(withZero.c_str(), "key", expected.data());
    for (const char c : std::string(":;<=>?@")) {
      std::string withOther = scrambled;
      withOther[position] = c;
      GuardedOutput output(scrambled.size() / 2 + 1);
      EXPECT_EQ(DecryptString(withOther.c_str(), "key", output.data()), result) << withOther;
      EXPECT_EQ(output.contents(), expected.contents()) << withOther;
    }
  }
}

// The scrambled form of bytes that may hold zeros, which no text can: the rounds and the
// encoding applied directly.
std::string scrambledBytes(const std::string& bytes, const char* key) {
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  std::vector<std::uint8_t> scratch(data.size());
  const auto keyStream = scrambler::buildKeyStream(scrambler::textBytes(key), data.size());
  // The rounds work in place: data holds the scrambled bytes afterwards, and scratch must be as
  // long as data.
  scrambler::scrambleRounds(data, keyStream->bytes(), scratch);
  return scrambler::EncodeHexText(data)->chars();
}

TEST(StringExportsTest, DecryptionStopsAtTheFirstZeroByte) {
  // Shows first that the helper and the export agree on an ordinary text, since the cases below
  // rest on the helper.
  ASSERT_EQ(scrambledBytes("serial", "key"), encrypted("serial", "key"));
  const struct {
    std::string bytes;
    const char* expectedText;
    int expectedResult;
  } cases[] = {
      {std::string("se\0ial", 6), "se", 0},
      {std::string("serial\0", 7), "serial", 0},
      {std::string("\0erial", 6), "", -1},
      {std::string(4, '\0'), "", -1},
  };
  for (const auto& c : cases) {
    const std::string scrambled = scrambledBytes(c.bytes, "key");
    GuardedOutput output(scrambled.size() / 2 + 1);
    EXPECT_EQ(DecryptString(scrambled.c_str(), "key", output.data()), c.expectedResult);
    EXPECT_EQ(output.contents(), output.holding(c.expectedText));
  }
}

}  // namespace
}  // namespace vantrel
