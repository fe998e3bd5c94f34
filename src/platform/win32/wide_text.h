#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform::win32 {

// Between 8-bit texts of a code page and UTF-16, zero bytes inside a text included. Towards
// a code page other than UTF-8, a character it lacks becomes its default character, not a
// look-alike that could read as something else.
std::wstring toWide(unsigned codePage, std::string_view text);
std::string fromWide(unsigned codePage, std::wstring_view wide);

}  // namespace vantrel::platform::win32
