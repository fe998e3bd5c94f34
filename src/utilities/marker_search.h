#pragma once

#include <cstddef>
#include <cstdint>

#include "utilities/chunk_source.h"

namespace vantrel::utilities {

enum class FindOutcome { Found, NotFound, MissingTerminator, TooLarge, Unreadable, Empty };

struct MarkerFind {
  FindOutcome outcome = FindOutcome::NotFound;
  std::uint64_t offset = 0;  // of the accepted (or, when rejected, the first) candidate
  std::size_t length = 0;    // of the found text
};

struct MarkerQuery {
  const char* marker = "";
  bool wholeString = false;
  char* out = nullptr;          // all zero; receives the found text
  std::size_t outCapacity = 0;  // bytes of the caller's buffer, its terminator included
  bool stopAtRejected = false;  // a caller with an error buffer hears of a rejected candidate
};

// The chunk size for a marker: fixed, unless the marker is so long that a chunk must
// grow to hold two of it, so that each chunk still moves the search on by a marker or more.
std::size_t chunkSizeFor(std::size_t markerSize);

// The first acceptable occurrence of the marker in the file, read chunk by chunk (chunks
// of at least the marker's size and one byte). A candidate needs a byte of the file after
// it; in whole-string mode its text must end with a zero byte inside the file and fit the
// caller's buffer, or it is passed over unless stopAtRejected. Found leaves the found text
// in out; every other outcome leaves out all zero. Unreadable: a chunk could not be had;
// Empty: the file ended before its first byte.
MarkerFind findMarker(ChunkSource& file, const MarkerQuery& query);

}  // namespace vantrel::utilities
