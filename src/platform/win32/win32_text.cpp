/*
 * Converts text between code pages by way of UTF-16, and upper-cases it in the system's ANSI code
 * page. engineText turns ANSI into UTF-8 and hostText turns UTF-8 into ANSI, both through toWide
 * and fromWide.
 */
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {

std::wstring win32::toWide(unsigned codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // This call only measures. The explicit length leaves out a terminating zero, and a failure
  // gives 0 and so an empty string.
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string win32::fromWide(unsigned codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  // Windows rejects this flag for UTF-8; for other code pages it stops look-alike characters from
  // replacing those the page lacks.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length = static_cast<int>(wide.size());
  const int size =
      ::WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

std::string Win32Platform::upperCase(std::string text) {
  if (!text.empty()) ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::string Win32Platform::engineText(std::string_view text) {
  return win32::fromWide(CP_UTF8, win32::toWide(CP_ACP, text));
}

std::string Win32Platform::hostText(std::string_view text) {
  return win32::fromWide(CP_ACP, win32::toWide(CP_UTF8, text));
}

}  // namespace vantrel::platform
