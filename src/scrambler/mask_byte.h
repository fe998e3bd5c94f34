#pragma once

#include <cstdint>

namespace vantrel::scrambler {

// Frozen: every scrambled text ever written depends on this value.
//
// 0x69 is 0110'1001. Four 1-bits send half of every byte into the front half of the
// permuted text and half into the back, so each round spreads a byte over both halves.
// Bit 7 clear and bit 0 set leave no bit of a one-byte text in place (a set bit 7 would
// keep bit 7, a clear bit 0 would keep bit 0); a byte's bits run through two 4-cycles.
inline constexpr std::uint8_t kMaskByte = 0x69;

}  // namespace vantrel::scrambler
