#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "utilities/chunk_source.h"

namespace vantrel::test {

// A text served as a file in chunks of a chosen size, each in a heap block of exactly its
// size, so that the sanitizers see a read past a chunk's end.
class StringChunks final : public utilities::ChunkSource {
 public:
  StringChunks(std::string_view text, std::size_t chunkSize) : text_(text), chunkSize_(chunkSize) {}

  std::optional<std::span<const unsigned char>> chunk(std::uint64_t offset) override;
  [[nodiscard]] std::size_t chunkSize() const override { return chunkSize_; }

 private:
  std::string_view text_;
  std::size_t chunkSize_;
  std::unique_ptr<unsigned char[]> block_;
};

// The result code and the output buffer that the search over chunks of chunkSize (at
// least the marker's size and one) gives a caller, as SubStringFind turns them out.
struct ChunkedSeen {
  int result = 0;
  std::string out;
  bool operator==(const ChunkedSeen&) const = default;
};
ChunkedSeen chunkedSearch(const std::string& file, const std::string& marker, int outSize,
                          bool withErrBuf, bool wholeString, std::size_t chunkSize);

}  // namespace vantrel::test
