#include "utilities/find_byte.h"

#include <cstring>

#if defined(__i386__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

namespace vantrel::utilities {
namespace {

const unsigned char* systemFindByte(const unsigned char* from, unsigned char byte,
                                    std::size_t size) {
  return static_cast<const unsigned char*>(std::memchr(from, byte, size));
}

}  // namespace

#if defined(__i386__) && defined(__GNUC__)
namespace {

// Not every 32-bit processor has SSE2, so the build may not assume it: the processor is asked.
// Four lanes of sixteen per step, one branch for all: a view's pages come from memory, not
// the cache, and a branch per sixteen bytes leaves the loads waiting.
[[gnu::target("sse2"), gnu::always_inline]] inline __m128i hitsIn(const unsigned char* lane,
                                                                  __m128i wanted) {
  return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lane)), wanted);
}

[[gnu::target("sse2")]] const unsigned char* sse2FindByte(const unsigned char* from,
                                                          unsigned char byte, std::size_t size) {
  constexpr std::size_t kLane = 16;
  constexpr std::size_t kStep = 4 * kLane;
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
  for (; size >= kStep; from += kStep, size -= kStep) {
    const __m128i low = _mm_or_si128(hitsIn(from, wanted), hitsIn(from + kLane, wanted));
    const __m128i high =
        _mm_or_si128(hitsIn(from + 2 * kLane, wanted), hitsIn(from + 3 * kLane, wanted));
    if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) break;
  }
  for (; size >= kLane; from += kLane, size -= kLane) {
    const int hits = _mm_movemask_epi8(hitsIn(from, wanted));
    if (hits != 0) return from + __builtin_ctz(static_cast<unsigned>(hits));
  }
  return systemFindByte(from, byte, size);
}

}  // namespace

const unsigned char* findByte(const unsigned char* from, unsigned char byte, std::size_t size) {
  static const bool hasSse2 = __builtin_cpu_supports("sse2") != 0;
  return hasSse2 ? sse2FindByte(from, byte, size) : systemFindByte(from, byte, size);
}
#else
const unsigned char* findByte(const unsigned char* from, unsigned char byte, std::size_t size) {
  return systemFindByte(from, byte, size);
}
#endif

}  // namespace vantrel::utilities
