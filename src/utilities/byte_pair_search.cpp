#include "utilities/byte_pair_search.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vantrel::utilities {
namespace {

bool holdsPair(const unsigned char* position, const BytePair& pair) {
  return position[pair.firstAt] == pair.first && position[pair.secondAt] == pair.second;
}

}  // namespace

std::optional<std::size_t> findBytePair(const unsigned char* text, std::size_t from,
                                        std::size_t last, const BytePair& pair) {
  std::size_t position = from;
#ifdef __SSE2__
  // Sixteen positions per step: a byte of a text's common letters stops a one-byte skip every
  // few dozen bytes, two of them seldom.
  constexpr std::size_t kLanes = 16;
  const __m128i first = _mm_set1_epi8(static_cast<char>(pair.first));
  const __m128i second = _mm_set1_epi8(static_cast<char>(pair.second));
  for (; position <= last && last - position >= kLanes - 1; position += kLanes) {
    const __m128i atFirst =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + position + pair.firstAt));
    const __m128i atSecond =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + position + pair.secondAt));
    const int hits = _mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atSecond, second)));
    if (hits != 0)
      return position + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
#endif
  for (; position <= last; ++position) {
    if (holdsPair(text + position, pair)) return position;
  }
  return std::nullopt;
}

}  // namespace vantrel::utilities
