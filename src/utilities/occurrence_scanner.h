#pragma once

#include <cstddef>
#include <optional>

#include "utilities/byte_pair_search.h"

namespace vantrel::utilities {

// Gives every occurrence of a needle in a text, in increasing order, overlapping ones
// included. Crochemore-Perrin two-way matching: linear in the text and the needle for any
// input, with constant extra space; a memchr skip to the next plausible position while
// nothing of an earlier comparison is remembered, on the needle byte that is rarest in the
// text's first bytes, or on two bytes together when even that one is common.
class OccurrenceScanner {
 public:
  // needleSize at least 1. Neither buffer is copied: the needle must outlive the scanner,
  // the text its use. The text's first bytes choose the skip.
  OccurrenceScanner(const unsigned char* needle, std::size_t needleSize, const unsigned char* text,
                    std::size_t textSize);

  // The offset of the next occurrence, none when the text holds no more.
  std::optional<std::size_t> next();

  // Passes over every occurrence that starts before offset.
  void skipTo(std::size_t offset);

  // Goes on in another text, from its start, with the needle's analysis already made.
  void restart(const unsigned char* text, std::size_t textSize);

 private:
  bool skipToPlausiblePosition();

  const unsigned char* needle_;
  std::size_t needleSize_;
  const unsigned char* text_;
  std::size_t textSize_;
  std::size_t split_;   // the critical factorisation: left part [0, split_), right part after
  std::size_t period_;  // the needle's period if periodic, else a shift no occurrence hides in
  bool periodic_;
  std::size_t skipAt_;                // the needle position whose byte the skip looks for
  std::optional<BytePair> skipPair_;  // or the two positions it looks for together
  std::size_t position_ = 0;          // offset of the position being tried
  std::size_t remembered_ = 0;        // leading needle bytes known to match at position_
};

}  // namespace vantrel::utilities
