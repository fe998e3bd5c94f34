#pragma once

#include <cstddef>
#include <optional>

namespace vantrel::utilities {

// Two bytes of a needle, each at its offset in the needle.
struct BytePair {
  std::size_t firstAt;
  unsigned char first;
  std::size_t secondAt;
  unsigned char second;
};

// Whether findBytePair compares many positions at once on this target; where it does not, a
// memchr for one byte is faster.
#ifdef __SSE2__
inline constexpr bool kBytePairSearchIsVectorised = true;
#else
inline constexpr bool kBytePairSearchIsVectorised = false;
#endif

// The first position p in [from, last] where text[p + firstAt] and text[p + secondAt] are the
// pair's bytes, none when there is none. Reads no byte past text[last + max(offsets)].
std::optional<std::size_t> findBytePair(const unsigned char* text, std::size_t from,
                                        std::size_t last, const BytePair& pair);

}  // namespace vantrel::utilities
