#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vantrel::database {

// Bytes 0 to 19 of a Jet or ACE file: a four-byte page mark, then the format's name with
// its zero byte. Header-only, so that the test stand-in for Jet files writes and checks
// the same bytes without linking the library.
inline constexpr std::array<unsigned char, 4> kJetPageMark{0x00, 0x01, 0x00, 0x00};
inline constexpr std::string_view kJetFormatName{"Standard Jet DB", 16};
inline constexpr std::string_view kAceFormatName{"Standard ACE DB", 16};
inline constexpr std::size_t kJetSignatureSize = kJetPageMark.size() + kJetFormatName.size();

// True when the bytes start with the signature of a Jet or ACE file.
inline bool hasJetSignature(std::span<const unsigned char> bytes) {
  if (bytes.size() < kJetSignatureSize) return false;
  const auto startsWith = [](std::span<const unsigned char> part, auto expected) {
    return std::equal(expected.begin(), expected.end(), part.begin(),
                      [](auto a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
  };
  const auto name = bytes.subspan(kJetPageMark.size());
  return startsWith(bytes, kJetPageMark) &&
         (startsWith(name, kJetFormatName) || startsWith(name, kAceFormatName));
}

}  // namespace vantrel::database
