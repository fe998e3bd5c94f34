#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace vantrel::scrambler {

// A zero-terminated text as the unsigned bytes the scrambler works on, without its zero;
// empty for a missing text.
inline std::span<const std::uint8_t> textBytes(const char* text) noexcept {
  if (text == nullptr) return {};
  return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

}  // namespace vantrel::scrambler
