#include "database/variant_to_text.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "database/engine/ole_date.h"
#include "frame/assertion.h"

namespace vantrel::database {
namespace {

constexpr const char* kPlaceholder = "Fish";

// The name of each base type that has one.
struct TypeName {
  unsigned code;
  const char* name;
};
// The codes have gaps, such as 13 to 16 and 31 to 64, so the table is searched by code and not
// indexed.
constexpr std::array kNames = {
    TypeName{0, "VT_EMPTY"},
    TypeName{1, "VT_NULL"},
    TypeName{2, "VT_I2"},
    TypeName{3, "VT_I4"},
    TypeName{4, "VT_R4"},
    TypeName{5, "VT_R8"},
    TypeName{6, "VT_CY"},
    TypeName{7, "VT_DATE"},
    TypeName{8, "VT_BSTR"},
    TypeName{9, "VT_DISPATCH"},
    TypeName{10, "VT_ERROR"},
    TypeName{11, "VT_BOOL"},
    TypeName{12, "VT_VARIANT"},
    TypeName{13, "VT_UNKNOWN"},
    TypeName{16, "VT_I1"},
    TypeName{17, "VT_UI1"},
    TypeName{18, "VT_UI2"},
    TypeName{19, "VT_UI4"},
    TypeName{20, "VT_I8"},
    TypeName{21, "VT_UI8"},
    TypeName{22, "VT_INT"},
    TypeName{23, "VT_UINT"},
    TypeName{24, "VT_VOID"},
    TypeName{25, "VT_HRESULT"},
    TypeName{26, "VT_PTR"},
    TypeName{27, "VT_SAFEARRAY"},
    TypeName{28, "VT_CARRAY"},
    TypeName{29, "VT_USERDEFINED"},
    TypeName{30, "VT_LPSTR"},
    TypeName{31, "VT_LPWSTR"},
    TypeName{64, "VT_FILETIME"},
    TypeName{65, "VT_BLOB"},
    TypeName{66, "VT_STREAM"},
    TypeName{67, "VT_STORAGE"},
    TypeName{68, "VT_STREAMED_OBJECT"},
    TypeName{69, "VT_STORED_OBJECT"},
    TypeName{70, "VT_BLOB_OBJECT"},
    TypeName{71, "VT_CF"},
    TypeName{72, "VT_CLSID"},
};

const char* nameOf(unsigned code) {
  for (const TypeName& known : kNames) {
    if (known.code == code) return known.name;
  }
  return nullptr;
}

// Room for every format of this file: the longest text, "%e" of a double, has 14 characters
// ("-1.797693e+308"), an int 11.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...) {
  std::array<char, 64> buffer{};
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  va_end(arguments);
  VANTREL_ASSERT(length >= 0 && static_cast<std::size_t>(length) < buffer.size());
  return buffer.data();
}

// "%e" with the exponent always in three digits, whatever the runtime prints.
std::string scientific(double value) {
  // These have no exponent to find, so they must be answered before the search for 'e' below.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = printed("%e", value);
  const std::size_t digits = text.find('e') + 2;  // after the exponent's sign
  // With 1.500000e+05, digits is 10 and the size 12, so one zero goes in and the text becomes
  // 1.500000e+005. An exponent of three digits is left alone.
  if (text.size() - digits < 3) text.insert(digits, 3 - (text.size() - digits), '0');
  return text;
}

// The shortest decimal text of ten-thousandths: 12.5, -0.0001, 3.
std::string currencyText(std::int64_t value) {
  const bool negative = value < 0;
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type.
  const auto magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / kCurrencyScale);
  const auto fraction = static_cast<unsigned>(magnitude % kCurrencyScale);
  if (fraction == 0) return text;
  // The padding keeps the place of each digit: 120500 leaves a fraction of 500, printed as 0500
  // and trimmed to 05, which gives 12.05. A fraction of zero has returned above, so a non-zero
  // digit is always found.
  std::string digits = printed("%04u", fraction);
  digits.erase(digits.find_last_not_of('0') + 1);
  return text + "." + digits;
}

// "%m %d %y" of the calendar day; empty outside the dates that have one.
std::string dateText(double date) {
  const auto day = calendarDayOf(date);
  if (!day) return "";
  // The year keeps its last two digits: 7 March 2005 gives "03 07 05".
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
      // Cut at the first zero character, as a C string would be; without one, find gives npos and
      // the whole text is kept.
      return value.text.substr(0, value.text.find('\0'));
    case vt::kBool:
      return BoolToText(value.boolean);
    case vt::kUi1:
      return printed("0x%02hX", static_cast<unsigned short>(value.ui1));
    default: {
      // Code 9 has no format above and gives "VT_DISPATCH"; code 14 is not in the table either and
      // gives the placeholder.
      const char* name = nameOf(value.type);
      return name != nullptr ? name : kPlaceholder;
    }
  }
}

// Describes the type without touching the value: both flags with code 3 give "Array of Pointer to
// VT_I4". A base type that is not in the table adds nothing, not even the placeholder.
std::string flaggedText(VarType type) {
  std::string text = (type & vt::kArray) != 0 ? "Array of " : "";
  if ((type & vt::kByRef) != 0) text += "Pointer to ";
  const auto base = static_cast<unsigned>(type & ~(vt::kArray | vt::kByRef));
  if (const char* name = nameOf(base)) text += name;
  return text;
}

}  // namespace

std::string VariantToText(const Variant& value) {
  // The flags are tested first because the switch in unflaggedText compares the whole type, and a
  // flagged code would match none of its plain cases.
  if ((value.type & (vt::kArray | vt::kByRef)) != 0) return flaggedText(value.type);
  return unflaggedText(value);
}

const char* BoolToText(int value) { return value != 0 ? "TRUE" : "FALSE"; }

}  // namespace vantrel::database
