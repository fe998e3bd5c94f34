#include <string>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {

std::string Win32Platform::upperCase(std::string text) {
  if (!text.empty()) ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::string Win32Platform::engineFileName(const char* path) {
  const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (wideLength <= 0) return path;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), wideLength);
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return path;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), length, nullptr, nullptr);
  utf8.pop_back();  // the terminator that the conversion counted
  return utf8;
}

}  // namespace vantrel::platform
