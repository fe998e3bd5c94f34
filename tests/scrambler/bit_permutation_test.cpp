/*
 * Checks the bit permutation against a slow model that follows its definition literally.
 * gatheringOrder lists the source position of each output bit, literalPermute moves the bits one
 * at a time in that order, and permuted and unpermuted run the real functions on a copy with a
 * scratch buffer of equal size. Hand-worked cases hold both the model and the real code to known
 * results; pseudo-random data then compares the two over several masks and lengths.
 */
#include "scrambler/bit_permutation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "scrambler/gathering.h"

namespace vantrel::scrambler {
namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned bitAt(unsigned byte, unsigned bit) { return (byte >> bit) & 1U; }

// The gathering order exactly as defined: for any mask stream, the 1-position bits of
// every byte, then the 0-position bits, each byte from bit 7 down.
std::vector<std::pair<std::size_t, unsigned>> gatheringOrder(const Bytes& maskStream) {
  std::vector<std::pair<std::size_t, unsigned>> order;
  for (const unsigned wanted : {1U, 0U}) {
    for (std::size_t j = 0; j < maskStream.size(); ++j) {
      for (unsigned b = 8; b-- > 0;) {
        if (bitAt(maskStream[j], b) == wanted) order.emplace_back(j, b);
      }
    }
  }
  return order;
}

Bytes literalPermute(const Bytes& data, const Bytes& maskStream) {
  const auto order = gatheringOrder(maskStream);
  Bytes output(data.size(), 0);
  for (std::size_t m = 0; m < order.size(); ++m) {
    const auto [j, b] = order[m];
    // Gathered bit m lands in byte m / 8, filled from bit 7 down. Under mask 0x69 the input's bit
    // 7 comes fifth (m = 4), so it moves to bit 3 and 0x80 becomes 0x08. Data and mask stream must
    // have equal lengths, as j indexes both.
    output[m / 8] |= static_cast<std::uint8_t>(bitAt(data[j], b) << (7 - m % 8));
  }
  return output;
}

Bytes permuted(Bytes data, std::uint8_t mask) {
  Bytes scratch(data.size());
  PermuteBits(data, Gathering(mask), scratch);
  return data;
}

Bytes unpermuted(Bytes data, std::uint8_t mask) {
  Bytes scratch(data.size());
  UnpermuteBits(data, Gathering(mask), scratch);
  return data;
}

Bytes pseudoRandomBytes(std::size_t length, std::uint32_t seed) {
  Bytes bytes(length);
  for (auto& byte : bytes) {
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes on any platform. The
    // top byte is taken because the low bits of such a generator repeat after short periods.
    seed = seed * 1664525U + 1013904223U;
    byte = static_cast<std::uint8_t>(seed >> 24U);
  }
  return bytes;
}

TEST(BitPermutationTest, SmallCasesWorkedByHand) {
  const struct {
    std::uint8_t mask;
    Bytes data;
    Bytes expected;
  } cases[] = {
      // 0x69 gathers bits 6, 5, 3, 0, then 7, 4, 2, 1.
      {0x69, {0x80}, {0x08}},
      {0x69, {0x40}, {0x80}},
      {0x69, {0x01}, {0x10}},
      // The high nibbles of all bytes come first: bits cross byte boundaries.
      {0xF0, {0xAB, 0xCD}, {0xAC, 0xBD}},
      {0xFF, {0xAB, 0xCD}, {0xAB, 0xCD}},
      {0x00, {0xAB, 0xCD}, {0xAB, 0xCD}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(permuted(c.data, c.mask), c.expected) << int{c.mask};
    EXPECT_EQ(literalPermute(c.data, Bytes(c.data.size(), c.mask)), c.expected) << int{c.mask};
  }
}

TEST(BitPermutationTest, EqualsTheLiteralGatheringAndIsInverted) {
  const std::uint8_t masks[] = {0x69, 0x00, 0xFF, 0x01, 0x80, 0xF0, 0x5A, 0xB7};
  const std::size_t lengths[] = {1, 2, 3, 7, 8, 9, 64, 301};
  for (const std::uint8_t mask : masks) {
    for (const std::size_t length : lengths) {
      const Bytes data = pseudoRandomBytes(length, static_cast<std::uint32_t>(mask + length));
      const Bytes expected = literalPermute(data, Bytes(length, mask));
      EXPECT_EQ(permuted(data, mask), expected) << int{mask} << " " << length;
      // The input here is the model's output, not that of permuted, so an error shared by both
      // real functions cannot cancel out.
      EXPECT_EQ(unpermuted(expected, mask), data) << int{mask} << " " << length;
    }
  }
}

}  // namespace
}  // namespace vantrel::scrambler
