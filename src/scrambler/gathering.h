#pragma once

#include <array>
#include <cstdint>

namespace vantrel::scrambler {

// The gathering order of a mask stream in which every byte is the same mask: the bits at
// the mask's 1-positions of every byte, then those at its 0-positions, each highest first.
// Because the pattern repeats per byte, it reduces to four 256-entry tables that pack a
// byte's bits of one kind into a chunk and spread a chunk back; permuting then costs a few
// table look-ups per byte.
class Gathering {
 public:
  explicit constexpr Gathering(std::uint8_t mask) noexcept
      : oneCount_(countOnes(mask)), zeroCount_(8 - oneCount_) {
    const unsigned zeroMask = 0xFFU ^ unsigned { mask };
    for (unsigned value = 0; value < 256; ++value) {
      packOnes_[value] = pack(value, mask);
      packZeros_[value] = pack(value, zeroMask);
      spreadOnes_[value] = spread(value, mask);
      spreadZeros_[value] = spread(value, zeroMask);
    }
  }

  [[nodiscard]] constexpr unsigned oneCount() const noexcept { return oneCount_; }
  [[nodiscard]] constexpr unsigned zeroCount() const noexcept { return zeroCount_; }

  // The byte's bits at the mask's 1-positions (0-positions), packed into the low bits.
  [[nodiscard]] constexpr std::uint8_t packOnes(std::uint8_t byte) const noexcept {
    return packOnes_[byte];
  }
  [[nodiscard]] constexpr std::uint8_t packZeros(std::uint8_t byte) const noexcept {
    return packZeros_[byte];
  }

  // The inverse of packing: a chunk's bits put back at the mask's 1-positions (0-positions).
  [[nodiscard]] constexpr std::uint8_t spreadOnes(unsigned chunk) const noexcept {
    return spreadOnes_[chunk];
  }
  [[nodiscard]] constexpr std::uint8_t spreadZeros(unsigned chunk) const noexcept {
    return spreadZeros_[chunk];
  }

 private:
  static constexpr unsigned bitAt(unsigned value, unsigned bit) noexcept {
    return (value >> bit) & 1U;
  }

  static constexpr unsigned countOnes(unsigned mask) noexcept {
    unsigned count = 0;
    for (unsigned bit = 0; bit < 8; ++bit) count += bitAt(mask, bit);
    return count;
  }

  static constexpr std::uint8_t pack(unsigned byte, unsigned mask) noexcept {
    unsigned chunk = 0;
    for (unsigned bit = 8; bit-- > 0;) {
      if (bitAt(mask, bit) != 0) chunk = (chunk << 1U) | bitAt(byte, bit);
    }
    return static_cast<std::uint8_t>(chunk);
  }

  // Chunks wider than the mask's bit count keep only their low bits; those entries are
  // never looked up.
  static constexpr std::uint8_t spread(unsigned chunk, unsigned mask) noexcept {
    unsigned byte = 0;
    unsigned remaining = countOnes(mask);
    for (unsigned bit = 8; bit-- > 0;) {
      if (bitAt(mask, bit) == 0) continue;
      --remaining;
      byte |= bitAt(chunk, remaining) << bit;
    }
    return static_cast<std::uint8_t>(byte);
  }

  unsigned oneCount_;
  unsigned zeroCount_;
  std::array<std::uint8_t, 256> packOnes_{};
  std::array<std::uint8_t, 256> packZeros_{};
  std::array<std::uint8_t, 256> spreadOnes_{};
  std::array<std::uint8_t, 256> spreadZeros_{};
};

}  // namespace vantrel::scrambler
