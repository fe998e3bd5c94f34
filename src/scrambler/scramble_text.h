#pragma once

#include <optional>

#include "scrambler/working_buffer.h"

namespace vantrel::scrambler {

// The scrambled form of the text under the key: 2n hexadecimal digits and a zero. None
// when either argument is missing or empty or memory runs out.
std::optional<WorkingBuffer> ScrambleText(const char* plainText, const char* key) noexcept;

// The bytes that a scrambled text stands for under the key, followed by a zero; the empty
// text when the scrambled text is not valid. None when either argument is missing or empty
// or memory runs out.
std::optional<WorkingBuffer> UnscrambleText(const char* scrambledText, const char* key) noexcept;

}  // namespace vantrel::scrambler
