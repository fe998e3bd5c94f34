#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "database/engine/dao/com_api.h"

namespace vantrel::database::dao {

// A BSTR, freed with the holder. Texts cross between the library's 8-bit characters and
// the engine's UTF-16 in the system code page, as everywhere else in the library.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view text);
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(value_); }

  [[nodiscard]] BSTR get() const { return value_; }
  // Gives up the string, for a VARIANT that takes it over.
  BSTR release() { return std::exchange(value_, nullptr); }

  // The 8-bit text of a BSTR; null gives the empty text.
  static std::string toText(BSTR value);

 private:
  BSTR value_ = nullptr;
};

// The 8-bit text of a UTF-16 text.
std::string toText(std::wstring_view text);

}  // namespace vantrel::database::dao
