/*
 * Carries engine failures as C++ exceptions and converts text between the UTF-8 of SQLite and the
 * UTF-16 of Windows, measuring first and then filling a buffer of that size.
 */
#include "dao_error.h"

#include <windows.h>

namespace fake_dao {

void raise(long number, std::wstring description) {
  throw DaoError{number, std::move(description)};
}

std::wstring widen(const char* utf8) {
  // Length -1 makes the count include the terminator: "ab" measures 3, and pop_back drops the
  // extra null.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
  text.pop_back();
  return text;
}

std::string narrow(const wchar_t* text, unsigned length) {
  // The Windows call treats a zero length as an error, so empty text returns early.
  if (length == 0) return {};
  const int wide = static_cast<int>(length);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, wide, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, wide, result.data(), size, nullptr, nullptr);
  return result;
}

std::string narrow(const std::wstring& text) {
  return narrow(text.c_str(), static_cast<unsigned>(text.size()));
}

}  // namespace fake_dao
