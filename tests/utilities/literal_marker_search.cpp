/*
 * A byte-by-byte search that builds the result and both buffers in a SearchSeen. Each candidate
 * either ends the search through outcome or is passed over by one byte, so overlapping matches are
 * tried too. outSize, and errSize when given, must be at least 1, because their last byte is
 * reserved for a terminator.
 */
#include "utilities/literal_marker_search.h"

#include <algorithm>
#include <cstddef>

namespace vantrel::test {

SearchSeen literalMarkerSearch(const std::string& file, const std::string& marker,
                               const std::string& path, int outSize, std::optional<int> errSize,
                               bool wholeString) {
  SearchSeen seen{0, std::string(static_cast<std::size_t>(outSize), '\0'), std::nullopt};
  if (errSize) seen.err = std::string(static_cast<std::size_t>(*errSize), '\0');
  const auto copyToErr = [&](const std::string& text) {
    if (!seen.err) return;
    const std::size_t count = std::min(text.size(), seen.err->size() - 1);
    seen.err->replace(0, count, text, 0, count);
  };
  const auto outcome = [&](int result) {
    seen.result = result;
    return seen;
  };

  const std::size_t fileSize = file.size();
  const std::size_t markerLength = marker.size();
  const auto outCapacity = static_cast<std::size_t>(outSize);
  if (fileSize == 0) {
    copyToErr("Bad file size returned for file: \"" + path + "\"");
    return outcome(-3);
  }
  const char first = marker.c_str()[0];  // the terminator for the empty marker
  std::size_t p = 0;
  for (;;) {
    while (p <= fileSize - 1 && file[p] != first) ++p;
    if (p > fileSize - 1) break;
    // A match needs one byte after it within the file: with 10 bytes and a marker of 3, p may be 6
    // but not 7.
    if (!(p + markerLength > fileSize - 1) && file.compare(p, markerLength, marker) == 0) {
      if (!wholeString) {
        const std::size_t count = std::min(markerLength, outCapacity - 1);
        seen.out.replace(0, count, marker, 0, count);
        seen.out[outCapacity - 1] = '\0';
        return outcome(0);
      }
      std::size_t n = 0;
      while (p + n <= fileSize - 1 && file[p + n] != '\0') ++n;
      // Without an error buffer, a text with no terminator, or one too long, is no failure: the
      // scan moves on to the next candidate.
      if (p + n > fileSize - 1) {
        if (seen.err) {
          copyToErr("String found but missing null terminator in file");
          return outcome(-3);
        }
      } else if (n >= outCapacity) {
        if (seen.err) {
          copyToErr("String too large for buffer passed in.");
          return outcome(-3);
        }
      } else {
        seen.out.replace(0, n, file, p, n);
        seen.out[n] = '\0';
        return outcome(0);
      }
    }
    ++p;
    if (p > fileSize - 1) break;
  }
  copyToErr("String \"" + marker + "\" not found in file " + path + ".");
  return outcome(-1);
}

}  // namespace vantrel::test
