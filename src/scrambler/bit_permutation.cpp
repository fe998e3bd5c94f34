#include "scrambler/bit_permutation.h"

#include <algorithm>

#include "frame/assertion.h"

namespace vantrel::scrambler {
namespace {

// Appends chunks of up to 8 bits to a byte sequence, most significant bit first.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) noexcept : out_(out) {}

  void put(unsigned chunk, unsigned width) noexcept {
    pending_ = (pending_ << width) | chunk;
    pendingCount_ += width;
    if (pendingCount_ >= 8) {
      pendingCount_ -= 8;
      *out_++ = static_cast<std::uint8_t>(pending_ >> pendingCount_);
    }
  }

 private:
  std::uint8_t* out_;
  unsigned pending_ = 0;  // only the low pendingCount_ bits are still to be written
  unsigned pendingCount_ = 0;
};

// Takes chunks of up to 8 bits from a byte sequence, most significant bit first.
class BitReader {
 public:
  // Starts bitOffset bits into the sequence.
  BitReader(const std::uint8_t* in, std::size_t bitOffset) noexcept : in_(in + bitOffset / 8) {
    if (bitOffset % 8 != 0) {
      pending_ = *in_++;
      pendingCount_ = 8 - bitOffset % 8;
    }
  }

  unsigned take(unsigned width) noexcept {
    if (pendingCount_ < width) {
      pending_ = (pending_ << 8U) | *in_++;
      pendingCount_ += 8;
    }
    pendingCount_ -= width;
    return (pending_ >> pendingCount_) & ((1U << width) - 1U);
  }

 private:
  const std::uint8_t* in_;
  unsigned pending_ = 0;
  unsigned pendingCount_ = 0;
};

}  // namespace

void PermuteBits(std::span<std::uint8_t> data, const Gathering& gathering,
                 std::span<std::uint8_t> scratch) noexcept {
  VANTREL_ASSERT(scratch.size() >= data.size());
  BitWriter output(scratch.data());
  for (const std::uint8_t byte : data) output.put(gathering.packOnes(byte), gathering.oneCount());
  for (const std::uint8_t byte : data) {
    output.put(gathering.packZeros(byte), gathering.zeroCount());
  }
  std::copy_n(scratch.begin(), data.size(), data.begin());
}

void UnpermuteBits(std::span<std::uint8_t> data, const Gathering& gathering,
                   std::span<std::uint8_t> scratch) noexcept {
  // One pass with a reader on each part: a pass per part would go over a text too large
  // for the caches twice.
  VANTREL_ASSERT(scratch.size() >= data.size());
  const auto output = scratch.first(data.size());
  BitReader ones(data.data(), 0);
  BitReader zeros(data.data(), data.size() * gathering.oneCount());
  for (std::uint8_t& byte : output) {
    byte = static_cast<std::uint8_t>(gathering.spreadOnes(ones.take(gathering.oneCount())) |
                                     gathering.spreadZeros(zeros.take(gathering.zeroCount())));
  }
  std::copy(output.begin(), output.end(), data.begin());
}

}  // namespace vantrel::scrambler
