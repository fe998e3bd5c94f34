#include "platform/posix/posix_platform.h"

namespace vantrel::platform {

// Only ASCII letters: bytes above 0x7F may be parts of multibyte characters here.
std::string PosixPlatform::upperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Texts and file names pass to the engine as the bytes they are: UTF-8 here.
std::string PosixPlatform::engineText(std::string_view text) { return std::string(text); }

std::string PosixPlatform::hostText(std::string_view text) { return std::string(text); }

}  // namespace vantrel::platform
