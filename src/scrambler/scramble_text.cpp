#include "scrambler/scramble_text.h"

#include <algorithm>

#include "frame/assertion.h"
#include "scrambler/hex_text.h"
#include "scrambler/key_stream.h"
#include "scrambler/scramble_rounds.h"
#include "scrambler/text_bytes.h"

namespace vantrel::scrambler {

std::optional<WorkingBuffer> ScrambleText(const char* plainText, const char* key) noexcept {
  const auto text = textBytes(plainText);
  const auto keyBytes = textBytes(key);
  if (text.empty() || keyBytes.empty()) return std::nullopt;

  auto data = WorkingBuffer::allocate(text.size());
  if (!data) return std::nullopt;
  std::copy(text.begin(), text.end(), data->bytes().begin());
  const auto keyStream = buildKeyStream(keyBytes, text.size());
  if (!keyStream) return std::nullopt;
  const auto scratch = WorkingBuffer::allocate(text.size());
  if (!scratch) return std::nullopt;

  scrambleRounds(data->bytes(), keyStream->bytes(), scratch->bytes());
  return EncodeHexText(data->bytes());
}

std::optional<WorkingBuffer> UnscrambleText(const char* scrambledText, const char* key) noexcept {
  const auto text = textBytes(scrambledText);
  const auto keyBytes = textBytes(key);
  if (text.empty() || keyBytes.empty()) return std::nullopt;

  // The decoded bytes are never more than the digits, so the copy also holds the result.
  auto result = WorkingBuffer::allocate(text.size() + 1);
  if (!result) return std::nullopt;
  std::copy(text.begin(), text.end(), result->bytes().begin());
  const std::size_t length = DecodeHexText(result->bytes().first(text.size()));
  VANTREL_ASSERT(length < result->bytes().size());
  const auto data = result->bytes().first(length);
  const auto keyStream = buildKeyStream(keyBytes, length);
  if (!keyStream) return std::nullopt;
  const auto scratch = WorkingBuffer::allocate(length);
  if (!scratch) return std::nullopt;

  unscrambleRounds(data, keyStream->bytes(), scratch->bytes());
  result->bytes()[length] = 0;
  return result;
}

}  // namespace vantrel::scrambler
