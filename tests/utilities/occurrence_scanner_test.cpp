/*
 * Compares the scanner's positions with those of a naive search over the same needle and text, so
 * a missed, extra or misordered one fails. The first test runs through short needles of two
 * letters, the second through random repeated units that include bytes above 0x7F. Fixed seeds
 * make a failure repeatable.
 */
#include "utilities/occurrence_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "utilities/random_text.h"

namespace vantrel::utilities {
namespace {

const unsigned char* bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::vector<std::size_t> everyOccurrence(const std::string& needle, const std::string& text) {
  std::vector<std::size_t> found;
  // The scanner is drained until next() gives an empty optional; testing the optional and not the
  // number keeps a hit at position 0.
  OccurrenceScanner scanner(bytes(needle), needle.size(), bytes(text), text.size());
  while (const auto at = scanner.next()) found.push_back(*at);
  return found;
}

std::vector<std::size_t> naiveOccurrences(const std::string& needle, const std::string& text) {
  std::vector<std::size_t> found;
  // Adding on the left avoids a wrap when the needle is longer than the text: 3 <= 1 is false and
  // nothing is compared. Steps of one keep overlaps, so "aa" in "aaa" gives 0 and 1.
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
    if (text.compare(at, needle.size(), needle) == 0) found.push_back(at);
  }
  return found;
}

using test::randomText;

// Two letters give the most periodic needles and the densest overlaps.
TEST(OccurrenceScanner, FindsEveryOccurrenceOfEveryShortBinaryNeedle) {
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (std::size_t size = 0; size < 70; ++size) texts.emplace_back(randomText(random, "ab", size));
  texts.emplace_back(64, 'a');
  texts.push_back(std::string(31, 'a') + "b" + std::string(32, 'a'));
  // Beyond the sample that picks the skip byte, a text unlike it.
  texts.push_back(std::string(4096, 'a') + randomText(random, "ab", 100));
  for (std::size_t length = 1; length <= 7; ++length) {
    // The bits spell the needle from its first letter on: length 3 with bits 6 gives "abb".
    for (unsigned bits = 0; bits < (1U << length); ++bits) {
      std::string needle(length, 'a');
      for (std::size_t i = 0; i < length; ++i) {
        if (((bits >> i) & 1U) != 0) needle[i] = 'b';
      }
      for (const std::string& text : texts) {
        ASSERT_EQ(everyOccurrence(needle, text), naiveOccurrences(needle, text))
            << needle << " in " << text;
      }
    }
  }
}

TEST(OccurrenceScanner, FindsEveryOccurrenceOfRepeatedAndHighByteNeedles) {
  std::mt19937 random(11);
  const std::string alphabet = "ab\x80\xFF";
  for (int round = 0; round < 3000; ++round) {
    // Needles of the form u^k v: periods shorter than the needle, with a tail that breaks them.
    const std::string unit = randomText(random, alphabet, 1 + random() % 4);
    std::string needle;
    for (std::size_t k = 1 + random() % 4; k > 0; --k) needle += unit;
    needle += randomText(random, alphabet, random() % 3);
    std::string text;
    while (text.size() < 120) {
      // Prefixes of the needle, from empty to whole, make near misses and overlaps. A piece may be
      // empty, hence the loop on the text's size.
      text += random() % 2 == 0 ? needle.substr(0, random() % (needle.size() + 1))
                                : randomText(random, alphabet, random() % 3);
    }
    ASSERT_EQ(everyOccurrence(needle, text), naiveOccurrences(needle, text))
        << testing::PrintToString(needle) << " in " << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace vantrel::utilities
