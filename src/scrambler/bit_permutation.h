#pragma once

#include <cstdint>
#include <span>

#include "scrambler/gathering.h"

namespace vantrel::scrambler {

// Rearranges the 8n bits of the data in place: output bit m (filled from the most
// significant bit of byte 0 on) takes the m-th bit of the gathering order. `scratch` holds
// the output while it is built and must be as long as the data.
void PermuteBits(std::span<std::uint8_t> data, const Gathering& gathering,
                 std::span<std::uint8_t> scratch) noexcept;

// The inverse of PermuteBits for the same gathering and length.
void UnpermuteBits(std::span<std::uint8_t> data, const Gathering& gathering,
                   std::span<std::uint8_t> scratch) noexcept;

}  // namespace vantrel::scrambler
