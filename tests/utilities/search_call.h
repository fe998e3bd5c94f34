#pragma once

#include <optional>
#include <string>

#include "utilities/literal_marker_search.h"

namespace vantrel::test {

// Calls SubStringFind with buffers that hold stale bytes before the call and guard bytes
// after their ends, checks that the guards are intact, and gives what the caller sees.
SearchSeen callSubStringFind(const std::string& marker, const std::string& path, int outSize,
                             std::optional<int> errSize, unsigned char wholeString);

// A buffer of size bytes holding the text, cut to size - 1 characters, and zero bytes after.
std::string padded(const std::string& text, std::size_t size);

}  // namespace vantrel::test
