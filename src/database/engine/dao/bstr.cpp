/*
 * Converts 8-bit text to an owned BSTR in two passes, one to measure and one to fill, and back
 * again.
 */
#include "database/engine/dao/bstr.h"

#include <new>

#include "platform/win32/wide_text.h"

namespace vantrel::database::dao {

Bstr::Bstr(std::string_view text) {
  const int size = static_cast<int>(text.size());
  // MultiByteToWideChar treats a zero-length input as an error, so an empty text skips it and
  // still gets an allocated, empty BSTR.
  const int length = size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  value_ = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (value_ == nullptr) throw std::bad_alloc();
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, value_, length);
}

// The stored length is used, so embedded zeros survive.
std::string Bstr::toText(BSTR value) { return dao::toText({value, SysStringLen(value)}); }

std::string toText(std::wstring_view text) { return platform::win32::fromWide(CP_ACP, text); }

}  // namespace vantrel::database::dao
