/*
 * Runs the marker search over an in-memory text cut into windows and turns its outcome into a
 * result code. windowedSearch builds the window source and the query, whose output pointer leads
 * into the returned string, and passes both to findMarker.
 */
#include "utilities/windowed_search.h"

#include <algorithm>
#include <cstring>

#include "utilities/marker_search.h"

namespace vantrel::test {

std::optional<std::span<const unsigned char>> StringWindows::window(std::uint64_t offset) {
  // An offset past the end is held to the text's size, so the subtraction below cannot wrap and
  // the window is empty. For 10 bytes, window size 4 and offset 8, the window has 2 bytes.
  const auto start = static_cast<std::size_t>(std::min<std::uint64_t>(text_.size(), offset));
  const std::size_t count = std::min(windowSize_, text_.size() - start);
  // This frees the previous block, so a span from an earlier call is dead from here on.
  block_ = std::make_unique<unsigned char[]>(count);
  if (count > 0) std::memcpy(block_.get(), text_.data() + start, count);
  return std::span<const unsigned char>{block_.get(), count};
}

WindowedSeen windowedSearch(const std::string& file, const std::string& marker, int outSize,
                            bool withErrBuf, bool wholeString, std::size_t windowSize) {
  using utilities::FindOutcome;
  WindowedSeen seen{0, std::string(static_cast<std::size_t>(outSize), '\0')};
  // An empty file is answered before any search, with the -3 that SubStringFind gives for it.
  if (file.empty()) {
    seen.result = -3;
    return seen;
  }
  StringWindows windows(file, windowSize);
  const utilities::MarkerQuery query{marker.c_str(), wholeString, seen.out.data(),
                                     static_cast<std::size_t>(outSize), withErrBuf};
  switch (utilities::findMarker(windows, query).outcome) {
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
