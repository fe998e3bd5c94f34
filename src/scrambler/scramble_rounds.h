#pragma once

#include <cstdint>
#include <span>

namespace vantrel::scrambler {

// The 16 rounds of scrambling in place: XOR with the key stream, permute the bits, add the
// key stream modulo 256. The key stream and `scratch` are as long as the data.
void scrambleRounds(std::span<std::uint8_t> data, std::span<const std::uint8_t> keyStream,
                    std::span<std::uint8_t> scratch) noexcept;

// Undoes scrambleRounds under the same key stream: each round's steps inverted, in reverse.
void unscrambleRounds(std::span<std::uint8_t> data, std::span<const std::uint8_t> keyStream,
                      std::span<std::uint8_t> scratch) noexcept;

}  // namespace vantrel::scrambler
