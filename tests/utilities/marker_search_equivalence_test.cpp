#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/memory_files_platform.h"
#include "support/temp_dir.h"
#include "utilities/chunked_search.h"
#include "utilities/literal_marker_search.h"
#include "utilities/marker_search.h"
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
// error buffers and both modes.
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

// The same over chunks of every size a marker allows, down to the marker and one byte:
// each chunk edge falls inside markers, inside whole texts and between a marker and the
// byte it needs after it.
TEST(MarkerSearchEquivalence, ChunkEdgesChangeNothing) {
  std::mt19937 random(77);
  const std::vector<std::string> alphabets = {std::string("ab\0", 3), std::string("a\0", 2), "ab"};
  for (int round = 0; round < 150; ++round) {
    const std::string& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
    const std::string file = randomText(random, alphabet, 1 + random() % 60);
    const std::string letters = alphabet.substr(0, alphabet.find('\0'));
    for (const std::string& marker : markersFor(random, file, letters)) {
      for (const std::size_t extra : {0U, 1U, 2U, 5U, 13U}) {
        const std::size_t chunkSize = marker.size() + 1 + extra;
        for (const int outSize : {1, 3, 9, 40}) {
          for (const bool withErr : {false, true}) {
            for (const bool whole : {false, true}) {
              const auto literal = test::literalMarkerSearch(
                  file, marker, "f", outSize, withErr ? std::optional(8) : std::nullopt, whole);
              const test::ChunkedSeen expected{literal.result, literal.out};
              ASSERT_EQ(test::chunkedSearch(file, marker, outSize, withErr, whole, chunkSize),
                        expected)
                  << "file " << testing::PrintToString(file) << " marker "
                  << testing::PrintToString(marker) << " chunk " << chunkSize << " outSize "
                  << outSize << " err " << withErr << " whole " << whole;
            }
          }
        }
      }
    }
  }
}

struct DiskCase {
  std::string name;
  std::string file;
  std::vector<std::string> markers;
};

// Pieces of the file that end at each edge of the chunks of a search for pieces of that
// size, one byte either side too; a piece holding a zero byte is no marker.
std::vector<std::string> piecesAtChunkEdges(const std::string& file, std::size_t size) {
  const std::size_t chunk = utilities::chunkSizeFor(size);
  std::vector<std::string> pieces;
  for (std::size_t edge = chunk; edge < file.size(); edge += chunk - size) {
    for (const std::size_t end : {edge - 1, edge, edge + 1}) {
      std::string piece = file.substr(end - size, size);
      if (piece.find('\0') == std::string::npos) pieces.push_back(piece);
    }
  }
  return pieces;
}

// Files on disk, large ones among them, read through the platform in the search's own
// chunks, against the search as worded.
TEST(MarkerSearchEquivalence, FilesOnDiskSeeWhatTheLiteralSearchSees) {
  const test::TempDir dir;
  std::mt19937 random(5);
  const std::size_t chunk = utilities::chunkSizeFor(1);
  std::string letters = "abcdefghijklmnop";
  const auto withZeros = [&](std::string text) {
    for (std::size_t at = 0; at < text.size(); at += 1 + random() % 600) text[at] = '\0';
    return text;
  };
  const std::string sparseZeros = withZeros(randomText(random, letters, 3 * chunk + 999));
  std::vector<std::string> edgeMarkers = {"", "a", "ponm", "KEY="};
  for (const std::size_t size : {2U, 5U, 8U, 13U}) {
    for (const std::string& piece : piecesAtChunkEdges(sparseZeros, size))
      edgeMarkers.push_back(piece);
  }
  // A text across two chunks, a short one after it, and a marker ending the file.
  const std::string longText = std::string(chunk - 3, 'x') +
                               "KEY=" + std::string(chunk + 100, 'y') + std::string(1, '\0') +
                               "KEY=short" + std::string(1, '\0') + "zzKEY";
  // Large: the marker's last candidate, one byte before the end, and one that ends the file.
  std::string large = withZeros(randomText(random, letters, std::size_t{40} << 20));
  large.replace(large.size() - 24, 24,
                std::string("QRSTUVWX") + std::string(1, '\0') + "zzzzzzzzzzzzzQRSTUV");
  const DiskCase cases[] = {
      {"sparse zeros", sparseZeros, edgeMarkers},
      {"long text", longText, {"KEY=", "KEY", "zzKEY", "xK"}},
      {"large", large, {"QRSTUVWX", "zQRSTUV", "zzzz", "Q"}},
  };
  for (const DiskCase& c : cases) {
    const std::string path = dir.write(c.name + ".bin", c.file);
    for (const std::string& marker : c.markers) {
      for (const int outSize : {1, 6, 64, static_cast<int>(3 * chunk)}) {
        for (const auto& errSize : {std::optional<int>(), std::optional<int>(100)}) {
          for (const int mode : {0, 1}) {
            const auto whole = static_cast<unsigned char>(mode);
            ASSERT_EQ(test::callSubStringFind(marker, path, outSize, errSize, whole),
                      test::literalMarkerSearch(c.file, marker, path, outSize, errSize, whole != 0))
                << c.name << " marker " << testing::PrintToString(marker) << " outSize " << outSize
                << " err " << errSize.value_or(0) << " whole " << mode;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
