#pragma once

#include <cstddef>
#include <span>

namespace vantrel::utilities {

enum class FindOutcome { Found, NotFound, MissingTerminator, TooLarge };

struct MarkerFind {
  FindOutcome outcome = FindOutcome::NotFound;
  std::size_t offset = 0;  // of the accepted (or, when rejected, the first) candidate
  std::size_t length = 0;  // whole-string mode: the bytes before the text's zero terminator
};

struct MarkerQuery {
  const char* marker = "";
  bool wholeString = false;
  std::size_t outCapacity = 0;  // bytes of the caller's buffer, its terminator included
  bool stopAtRejected = false;  // a caller with an error buffer hears of a rejected candidate
};

// The first acceptable occurrence of the marker in a file of at least one byte. A candidate
// needs a byte of the file after it; in whole-string mode its text must end with a zero byte
// inside the file and fit the caller's buffer, or it is passed over unless stopAtRejected.
MarkerFind findMarker(std::span<const unsigned char> file, const MarkerQuery& query);

}  // namespace vantrel::utilities
