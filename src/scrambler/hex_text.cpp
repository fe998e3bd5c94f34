/*
 * Turns bytes into upper-case hexadecimal text and back through two small tables. Encoding fills a
 * new buffer, while decoding overwrites its input and checks each character before looking it up.
 */
#include "scrambler/hex_text.h"

#include <array>
#include <limits>

namespace vantrel::scrambler {
namespace {

constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

constexpr std::uint8_t kFirstDigit = '0';
constexpr std::uint8_t kLastDigit = 'F';

// The value of each character from '0' to 'F'. The seven between '9' and 'A' are accepted
// and decode as 0: the frozen text form allows them.
constexpr std::array<std::uint8_t, kLastDigit - kFirstDigit + 1> kDigitValues = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15};

bool isDigit(std::uint8_t character) noexcept {
  return character >= kFirstDigit && character <= kLastDigit;
}

// Needs a character that passed isDigit, since the index is not checked: 'A' is 65, 65 - 48 is 17,
// and entry 17 holds 10.
unsigned valueOf(std::uint8_t character) noexcept {
  return kDigitValues[static_cast<std::size_t>(character - kFirstDigit)];
}

}  // namespace

std::optional<WorkingBuffer> EncodeHexText(std::span<const std::uint8_t> data) noexcept {
  // Keeps 2n + 1 from wrapping around to a size too small for the digits.
  if (data.size() > (std::numeric_limits<std::size_t>::max() - 1) / 2) return std::nullopt;
  auto text = WorkingBuffer::allocate(2 * data.size() + 1);
  if (!text) return std::nullopt;
  auto out = text->bytes().begin();
  for (const std::uint8_t byte : data) {
    *out++ = static_cast<std::uint8_t>(kDigits[byte >> 4U]);
    *out++ = static_cast<std::uint8_t>(kDigits[byte & 0x0FU]);
  }
  *out = 0;
  return text;
}

std::size_t DecodeHexText(std::span<std::uint8_t> text) noexcept {
  if (text.size() % 2 != 0) return 0;
  const std::size_t count = text.size() / 2;
  for (std::size_t pair = 0; pair < count; ++pair) {
    const std::uint8_t high = text[2 * pair];
    const std::uint8_t low = text[2 * pair + 1];
    if (!isDigit(high) || !isDigit(low)) return 0;
    // Writing at pair never overtakes reading at 2 * pair, so no unread digit is lost. "4A"
    // becomes 4 * 16 + 10 = 74. A bad character further on leaves the bytes written so far in the
    // text.
    text[pair] = static_cast<std::uint8_t>(valueOf(high) * 16 + valueOf(low));
  }
  return count;
}

}  // namespace vantrel::scrambler
