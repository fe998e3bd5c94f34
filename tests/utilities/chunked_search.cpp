#include "utilities/chunked_search.h"

#include <algorithm>
#include <cstring>

#include "utilities/marker_search.h"

namespace vantrel::test {

std::optional<std::span<const unsigned char>> StringChunks::chunk(std::uint64_t offset) {
  const auto start = static_cast<std::size_t>(std::min<std::uint64_t>(text_.size(), offset));
  const std::size_t count = std::min(chunkSize_, text_.size() - start);
  block_ = std::make_unique<unsigned char[]>(count);
  if (count > 0) std::memcpy(block_.get(), text_.data() + start, count);
  return std::span<const unsigned char>{block_.get(), count};
}

ChunkedSeen chunkedSearch(const std::string& file, const std::string& marker, int outSize,
                          bool withErrBuf, bool wholeString, std::size_t chunkSize) {
  using utilities::FindOutcome;
  ChunkedSeen seen{0, std::string(static_cast<std::size_t>(outSize), '\0')};
  if (file.empty()) {
    seen.result = -3;
    return seen;
  }
  StringChunks chunks(file, chunkSize);
  const utilities::MarkerQuery query{marker.c_str(), wholeString, seen.out.data(),
                                     static_cast<std::size_t>(outSize), withErrBuf};
  switch (utilities::findMarker(chunks, query).outcome) {
    case FindOutcome::Found:
      seen.result = 0;
      break;
    case FindOutcome::NotFound:
      seen.result = -1;
      break;
    default:
      seen.result = -3;
      break;
  }
  return seen;
}

}  // namespace vantrel::test
