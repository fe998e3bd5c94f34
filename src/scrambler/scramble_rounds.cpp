#include "scrambler/scramble_rounds.h"

#include <cstddef>

#include "frame/assertion.h"
#include "scrambler/bit_permutation.h"
#include "scrambler/gathering.h"
#include "scrambler/mask_byte.h"

namespace vantrel::scrambler {
namespace {

constexpr int kRounds = 16;
constexpr Gathering kGathering(kMaskByte);

}  // namespace

void scrambleRounds(std::span<std::uint8_t> data, std::span<const std::uint8_t> keyStream,
                    std::span<std::uint8_t> scratch) noexcept {
  VANTREL_ASSERT(keyStream.size() >= data.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= keyStream[i];
    PermuteBits(data, kGathering, scratch);
    for (std::size_t i = 0; i < data.size(); ++i) {
      data[i] = static_cast<std::uint8_t>(data[i] + keyStream[i]);
    }
  }
}

void unscrambleRounds(std::span<std::uint8_t> data, std::span<const std::uint8_t> keyStream,
                      std::span<std::uint8_t> scratch) noexcept {
  VANTREL_ASSERT(keyStream.size() >= data.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < data.size(); ++i) {
      data[i] = static_cast<std::uint8_t>(data[i] - keyStream[i]);
    }
    UnpermuteBits(data, kGathering, scratch);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= keyStream[i];
  }
}

}  // namespace vantrel::scrambler
