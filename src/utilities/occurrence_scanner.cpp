#include "utilities/occurrence_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "utilities/byte_pair_search.h"
#include "utilities/find_byte.h"

namespace vantrel::utilities {
namespace {

struct Suffix {
  std::size_t start;
  std::size_t period;
};

struct Skip {
  std::size_t at = 0;
  std::optional<BytePair> pair;
};

// The lexicographically maximal suffix of the needle and its period, under the byte order
// or, with reversed set, under the reversed order.
Suffix maximalSuffix(const unsigned char* x, std::size_t m, bool reversed) {
  std::size_t start = 0;
  std::size_t challenger = 1;
  std::size_t offset = 0;
  std::size_t period = 1;
  while (challenger + offset < m) {
    const unsigned char a = x[challenger + offset];
    const unsigned char b = x[start + offset];
    if (a == b) {
      if (offset + 1 == period) {
        challenger += period;
        offset = 0;
      } else {
        ++offset;
      }
    } else if ((a < b) != reversed) {
      challenger += offset + 1;
      offset = 0;
      period = challenger - start;
    } else {
      start = challenger;
      challenger = start + 1;
      offset = 0;
      period = 1;
    }
  }
  return {start, period};
}

// Any needle byte will do for the skip, as every occurrence holds all of them. The one seen
// least in a sample of the text stops the skip at the fewest positions that then fail ("ba" in
// a run of 'a' would stop at every byte on the 'a'); ties keep the preferred position. When
// even that byte is common, two bytes are looked for together, the second rarest with it.
Skip chooseSkip(const unsigned char* needle, std::size_t needleSize, const unsigned char* text,
                std::size_t textSize, std::size_t preferred) {
  // A page of text tells the common bytes apart; its counts fit the 16 bits of seen.
  constexpr std::size_t kSampleSize = 4096;
  std::array<std::uint16_t, 256> seen{};
  static_assert(kSampleSize <= UINT16_MAX);
  const std::size_t sampled = std::min(textSize, kSampleSize);
  for (std::size_t i = 0; i < sampled; ++i) ++seen[text[i]];
  std::size_t rarest = preferred;
  for (std::size_t i = 0; i < needleSize; ++i) {
    if (seen[needle[i]] < seen[needle[rarest]]) rarest = i;
  }
  // More often than one byte in 512, memchr calls end so often that comparing two bytes at
  // sixteen positions a step is faster: in random bytes, as firmware images hold, each value
  // is one in 256, and a memchr for it took a third longer than the pair.
  const bool common = std::size_t{seen[needle[rarest]]} * 512 > sampled;
  if (!kBytePairSearchIsVectorised || !common || needleSize < 2) return {rarest, std::nullopt};
  std::size_t partner = rarest == 0 ? 1 : 0;
  for (std::size_t i = 0; i < needleSize; ++i) {
    if (i != rarest && seen[needle[i]] < seen[needle[partner]]) partner = i;
  }
  return {rarest, BytePair{rarest, needle[rarest], partner, needle[partner]}};
}

}  // namespace

OccurrenceScanner::OccurrenceScanner(const unsigned char* needle, std::size_t needleSize,
                                     const unsigned char* text, std::size_t textSize)
    : needle_(needle), needleSize_(needleSize), text_(text), textSize_(textSize) {
  const Suffix forward = maximalSuffix(needle, needleSize, false);
  const Suffix backward = maximalSuffix(needle, needleSize, true);
  const Suffix critical = forward.start > backward.start ? forward : backward;
  split_ = critical.start;
  periodic_ = std::memcmp(needle, needle + critical.period, split_) == 0;
  period_ = periodic_ ? critical.period : std::max(split_, needleSize - split_) + 1;
  const Skip skip = chooseSkip(needle, needleSize, text, textSize, split_);
  skipAt_ = skip.at;
  skipPair_ = skip.pair;
}

void OccurrenceScanner::skipTo(std::size_t offset) {
  if (offset <= position_) return;
  position_ = offset;
  remembered_ = 0;
}

void OccurrenceScanner::restart(const unsigned char* text, std::size_t textSize) {
  text_ = text;
  textSize_ = textSize;
  position_ = 0;
  remembered_ = 0;
}

// Moves the position to the first offset whose bytes under the skip positions match: no
// occurrence starts before it. False when no such position is left.
bool OccurrenceScanner::skipToPlausiblePosition() {
  if (textSize_ < needleSize_ || position_ > textSize_ - needleSize_) return false;
  const std::size_t lastPosition = textSize_ - needleSize_;
  if (skipPair_) {
    const auto hit = findBytePair(text_, position_, lastPosition, *skipPair_);
    if (!hit) return false;
    position_ = *hit;
    return true;
  }
  const unsigned char wanted = needle_[skipAt_];
  const unsigned char* from = text_ + position_ + skipAt_;
  if (*from == wanted) return true;  // dense hits are cheaper to test than to call for
  const unsigned char* hit = findByte(from + 1, wanted, lastPosition - position_);
  if (hit == nullptr) return false;
  position_ = static_cast<std::size_t>(hit - text_) - skipAt_;
  return true;
}

// Two-way matching: the right part is compared first, from the split on, then the left part
// back from the split. Only a periodic needle carries bytes over to the next position.
std::optional<std::size_t> OccurrenceScanner::next() {
  for (;;) {
    if (remembered_ == 0) {
      if (!skipToPlausiblePosition()) return std::nullopt;
    } else if (position_ > textSize_ - needleSize_) {
      return std::nullopt;
    }
    const unsigned char* y = text_ + position_;
    std::size_t i = std::max(split_, remembered_);
    while (i < needleSize_ && needle_[i] == y[i]) ++i;
    if (i < needleSize_) {
      position_ += i - split_ + 1;
      remembered_ = 0;
      continue;
    }
    const std::size_t known = remembered_;
    std::size_t k = split_;
    while (k > known && needle_[k - 1] == y[k - 1]) --k;
    const std::size_t found = position_;
    // The next occurrence lies a period on at least; with a periodic needle, its first bytes
    // are bytes just seen.
    position_ += period_;
    remembered_ = periodic_ ? needleSize_ - period_ : 0;
    if (k <= known) return found;
  }
}

}  // namespace vantrel::utilities
