#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "scrambler/working_buffer.h"

namespace vantrel::scrambler {

// The data as upper-case hexadecimal digits, high four bits first, and a terminating zero;
// none when memory runs out.
std::optional<WorkingBuffer> EncodeHexText(std::span<const std::uint8_t> data) noexcept;

// Decodes the text's pairs of digits in place into bytes at its start and gives their
// count; 0 when the length is odd or any character lies outside '0' to 'F'.
std::size_t DecodeHexText(std::span<std::uint8_t> text) noexcept;

}  // namespace vantrel::scrambler
