#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::database {

// Type codes of OLE Automation variants: the low twelve bits are the base type.
using VarType = std::uint16_t;
namespace vt {
inline constexpr VarType kEmpty = 0;
inline constexpr VarType kNull = 1;
inline constexpr VarType kI2 = 2;
inline constexpr VarType kI4 = 3;
inline constexpr VarType kR4 = 4;
inline constexpr VarType kR8 = 5;
inline constexpr VarType kCy = 6;
inline constexpr VarType kDate = 7;
inline constexpr VarType kBstr = 8;
inline constexpr VarType kBool = 11;
inline constexpr VarType kI1 = 16;
inline constexpr VarType kUi1 = 17;
inline constexpr VarType kUi2 = 18;
inline constexpr VarType kClsid = 72;  // the highest code with a name
inline constexpr VarType kArray = 0x2000;
inline constexpr VarType kByRef = 0x4000;
}  // namespace vt

inline constexpr std::int16_t kVariantTrue = -1;
inline constexpr std::int16_t kVariantFalse = 0;

// A currency value counts ten-thousandths of a unit.
inline constexpr std::int64_t kCurrencyScale = 10000;

// A field value: a type code and the value of that type. Only the member that the type
// code names carries meaning; the others stay zero.
struct Variant {
  VarType type = vt::kEmpty;
  std::int16_t i2 = 0;
  std::int32_t i4 = 0;
  float r4 = 0;
  double r8 = 0;
  std::int64_t currency = 0;  // ten-thousandths of a currency unit
  double date = 0;            // days since 30 December 1899, the fraction the time of day
  std::int16_t boolean = kVariantFalse;
  std::int8_t i1 = 0;
  std::uint8_t ui1 = 0;
  std::uint16_t ui2 = 0;
  std::string text;                  // 8-bit characters; may hold zero bytes
  std::vector<unsigned char> bytes;  // VT_ARRAY | VT_UI1
};

}  // namespace vantrel::database
