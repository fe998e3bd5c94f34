#include "database/engine/dao/bstr.h"

#include <new>

namespace vantrel::database::dao {

Bstr::Bstr(std::string_view text) {
  const int size = static_cast<int>(text.size());
  const int length = size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  value_ = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (value_ == nullptr) throw std::bad_alloc();
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, value_, length);
}

std::string Bstr::toText(BSTR value) { return dao::toText({value, SysStringLen(value)}); }

std::string toText(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  if (length == 0) return {};
  // As the SQLite backend: the code page's default character, never a look-alike.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr,
                                       0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, result.data(), size,
                      nullptr, nullptr);
  return result;
}

}  // namespace vantrel::database::dao
