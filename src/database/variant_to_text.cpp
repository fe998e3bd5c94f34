#include "database/variant_to_text.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "database/engine/ole_date.h"

namespace vantrel::database {
namespace {

constexpr const char* kPlaceholder = "Fish";

// The name of each base type that has one, by code.
constexpr std::array<const char*, vt::kClsid + 1> kNames = {
    "VT_EMPTY",
    "VT_NULL",
    "VT_I2",
    "VT_I4",
    "VT_R4",
    "VT_R8",
    "VT_CY",
    "VT_DATE",
    "VT_BSTR",
    "VT_DISPATCH",
    "VT_ERROR",
    "VT_BOOL",
    "VT_VARIANT",
    "VT_UNKNOWN",
    nullptr,
    nullptr,
    "VT_I1",
    "VT_UI1",
    "VT_UI2",
    "VT_UI4",
    "VT_I8",
    "VT_UI8",
    "VT_INT",
    "VT_UINT",
    "VT_VOID",
    "VT_HRESULT",
    "VT_PTR",
    "VT_SAFEARRAY",
    "VT_CARRAY",
    "VT_USERDEFINED",
    "VT_LPSTR",
    "VT_LPWSTR",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "VT_FILETIME",
    "VT_BLOB",
    "VT_STREAM",
    "VT_STORAGE",
    "VT_STREAMED_OBJECT",
    "VT_STORED_OBJECT",
    "VT_BLOB_OBJECT",
    "VT_CF",
    "VT_CLSID",
};

const char* nameOf(unsigned code) { return code < kNames.size() ? kNames[code] : nullptr; }

[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...) {
  std::array<char, 64> buffer{};
  va_list arguments;
  va_start(arguments, format);
  (void)std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  va_end(arguments);
  return buffer.data();
}

// "%e" with the exponent always in three digits, whatever the runtime prints.
std::string scientific(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = printed("%e", value);
  const std::size_t digits = text.find('e') + 2;  // after the exponent's sign
  if (text.size() - digits < 3) text.insert(digits, 3 - (text.size() - digits), '0');
  return text;
}

// The shortest decimal text of ten-thousandths: 12.5, -0.0001, 3.
std::string currencyText(std::int64_t value) {
  const bool negative = value < 0;
  const auto magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / kCurrencyScale);
  const auto fraction = static_cast<unsigned>(magnitude % kCurrencyScale);
  if (fraction == 0) return text;
  std::string digits = printed("%04u", fraction);
  digits.erase(digits.find_last_not_of('0') + 1);
  return text + "." + digits;
}

// "%m %d %y" of the calendar day; empty outside the dates that have one.
std::string dateText(double date) {
  const auto day = calendarDayOf(date);
  if (!day) return "";
  return printed("%02d %02d %02d", day->month, day->day, day->year % 100);
}

std::string unflaggedText(const Variant& value) {
  switch (value.type) {
    case vt::kEmpty:
    case vt::kNull:
      return "NULL";
    case vt::kI2:
      return printed("%hd", value.i2);
    case vt::kI4:
      return printed("%d", value.i4);
    case vt::kR4:
      return scientific(static_cast<double>(value.r4));
    case vt::kR8:
      return scientific(value.r8);
    case vt::kCy:
      return currencyText(value.currency);
    case vt::kDate:
      return dateText(value.date);
    case vt::kBstr:
      return value.text.substr(0, value.text.find('\0'));
    case vt::kBool:
      return BoolToText(value.boolean);
    case vt::kUi1:
      return printed("0x%02hX", static_cast<unsigned short>(value.ui1));
    default: {
      const char* name = nameOf(value.type);
      return name != nullptr ? name : kPlaceholder;
    }
  }
}

std::string flaggedText(VarType type) {
  std::string text = (type & vt::kArray) != 0 ? "Array of " : "";
  if ((type & vt::kByRef) != 0) text += "Pointer to ";
  const auto base = static_cast<unsigned>(type & ~(vt::kArray | vt::kByRef));
  if (const char* name = nameOf(base)) text += name;
  return text;
}

}  // namespace

std::string VariantToText(const Variant& value) {
  if ((value.type & (vt::kArray | vt::kByRef)) != 0) return flaggedText(value.type);
  return unflaggedText(value);
}

const char* BoolToText(int value) { return value != 0 ? "TRUE" : "FALSE"; }

}  // namespace vantrel::database
