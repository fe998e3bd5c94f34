#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/memory_files_platform.h"
#include "utilities/literal_marker_search.h"
#include "utilities/random_text.h"
#include "utilities/search_call.h"

namespace vantrel {
namespace {

using test::randomText;

// Markers that occur (pieces of the file up to a zero byte), that nearly occur, that repeat
// themselves, and the empty one.
std::vector<std::string> markersFor(std::mt19937& random, const std::string& file,
                                    const std::string& letters) {
  std::vector<std::string> markers = {"", "a", "aa", "aaa", "ab", "aab", "abab"};
  for (int i = 0; i < 5; ++i) {
    const std::size_t start = random() % file.size();
    std::string piece = file.substr(start, 1 + random() % 9);
    piece = piece.substr(0, piece.find('\0'));
    if (!piece.empty()) markers.push_back(piece);
  }
  markers.push_back(randomText(random, letters, 1 + random() % 6));
  return markers;
}

// The fast search against the search as worded, over generated files, markers, buffer sizes,
// error buffers and both modes. Reading real files is left to the other search tests.
TEST(MarkerSearchEquivalence, FastSearchSeesWhatTheLiteralSearchSees) {
  test::MemoryFilesPlatform platform;
  std::mt19937 random(2024);
  const std::vector<std::string> alphabets = {std::string("ab\0", 3), std::string("a\0", 2),
                                              std::string("ab\x80\xFF\0", 5), "ab", "a"};
  const int outSizes[] = {1, 2, 3, 4, 6, 9, 40};
  const std::optional<int> errSizes[] = {std::nullopt, 100, 5};
  for (int round = 0; round < 250; ++round) {
    const std::string& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
    const std::size_t size = round % 25 == 0 ? 300 + random() % 300 : 1 + random() % 40;
    const std::string file = randomText(random, alphabet, size);
    const std::string path = "round " + std::to_string(round) + ".bin";
    platform.set(path, file);
    const std::string letters = alphabet.substr(0, alphabet.find('\0'));
    for (const std::string& marker : markersFor(random, file, letters)) {
      for (const int outSize : outSizes) {
        for (const auto& errSize : errSizes) {
          for (const int mode : {0, 1}) {
            const auto whole = static_cast<unsigned char>(mode);
            const auto expected =
                test::literalMarkerSearch(file, marker, path, outSize, errSize, whole != 0);
            const auto seen = test::callSubStringFind(marker, path, outSize, errSize, whole);
            ASSERT_EQ(seen, expected)
                << "file " << testing::PrintToString(file) << " marker "
                << testing::PrintToString(marker) << " outSize " << outSize << " errSize "
                << errSize.value_or(0) << " whole " << int{whole};
          }
        }
      }
    }
  }
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(platform.held(), 0);
}

}  // namespace
}  // namespace vantrel
