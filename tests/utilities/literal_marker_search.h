#pragma once

#include <optional>
#include <string>

namespace vantrel::test {

// What a caller sees after a search: the result and every byte of both buffers.
struct SearchSeen {
  int result = 0;
  std::string out;                 // all outSize bytes
  std::optional<std::string> err;  // all errSize bytes, none without an error buffer
  bool operator==(const SearchSeen&) const = default;
};

// The marker search worded step by step as the library promises it, slow on purpose: a byte
// loop for the marker's first byte, a full compare at every hit, and a fresh scan for the
// terminator from every candidate. The reference for the fast search.
SearchSeen literalMarkerSearch(const std::string& file, const std::string& marker,
                               const std::string& path, int outSize, std::optional<int> errSize,
                               bool wholeString);

}  // namespace vantrel::test
