/*
 * Tests the conversion of a tagged value to display text. Each test sets a type code, fills the
 * member that belongs to it and compares the whole text. A table covers the codes 0 to 80 with
 * combinations of the flag bits, and the other tests take numbers, currency, dates, text and
 * booleans to the ends of their ranges. The exact spelling matters, down to exponent digits and
 * trailing spaces.
 */
#include "database/variant_to_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vantrel::database {
namespace {

// Sets the type alone and leaves the value members at their defaults, which the table below takes
// to be zero.
Variant ofType(VarType type) {
  Variant value;
  value.type = type;
  return value;
}

// Every code from 0 to 80: the name appended after a flag (null: none) and the text of a
// zero value without flags.
const struct {
  const char* name;
  const char* text;
} kCodes[81] = {
    {"VT_EMPTY", "NULL"},
    {"VT_NULL", "NULL"},
    {"VT_I2", "0"},
    {"VT_I4", "0"},
    {"VT_R4", "0.000000e+000"},
    {"VT_R8", "0.000000e+000"},
    {"VT_CY", "0"},
    {"VT_DATE", "12 30 99"},
    {"VT_BSTR", ""},
    {"VT_DISPATCH", "VT_DISPATCH"},
    {"VT_ERROR", "VT_ERROR"},
    {"VT_BOOL", "FALSE"},
    {"VT_VARIANT", "VT_VARIANT"},
    {"VT_UNKNOWN", "VT_UNKNOWN"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {"VT_I1", "VT_I1"},
    {"VT_UI1", "0x00"},
    {"VT_UI2", "VT_UI2"},
    {"VT_UI4", "VT_UI4"},
    {"VT_I8", "VT_I8"},
    {"VT_UI8", "VT_UI8"},
    {"VT_INT", "VT_INT"},
    {"VT_UINT", "VT_UINT"},
    {"VT_VOID", "VT_VOID"},
    {"VT_HRESULT", "VT_HRESULT"},
    {"VT_PTR", "VT_PTR"},
    {"VT_SAFEARRAY", "VT_SAFEARRAY"},
    {"VT_CARRAY", "VT_CARRAY"},
    {"VT_USERDEFINED", "VT_USERDEFINED"},
    {"VT_LPSTR", "VT_LPSTR"},
    {"VT_LPWSTR", "VT_LPWSTR"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 32
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 36
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 40
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 44
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 48
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 52
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 56
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 60
    {"VT_FILETIME", "VT_FILETIME"},
    {"VT_BLOB", "VT_BLOB"},
    {"VT_STREAM", "VT_STREAM"},
    {"VT_STORAGE", "VT_STORAGE"},
    {"VT_STREAMED_OBJECT", "VT_STREAMED_OBJECT"},
    {"VT_STORED_OBJECT", "VT_STORED_OBJECT"},
    {"VT_BLOB_OBJECT", "VT_BLOB_OBJECT"},
    {"VT_CF", "VT_CF"},
    {"VT_CLSID", "VT_CLSID"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 73
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},
    {nullptr, "Fish"},  // 77
};

// A flag changes what is printed: plain code 2 gives its value, "0", but with 0x2000 it gives
// "Array of VT_I2", the name in place of the value.
TEST(VariantToText, EveryCodeWithEveryFlagCombination) {
  for (unsigned code = 0; code < std::size(kCodes); ++code) {
    // A code without a name adds nothing after the prefix, so code 14 with 0x2000 gives just
    // "Array of " and its trailing space, not "Fish".
    const std::string name = kCodes[code].name != nullptr ? kCodes[code].name : "";
    const auto with = [code](unsigned flags) {
      return VariantToText(ofType(static_cast<VarType>(code | flags)));
    };
    EXPECT_EQ(with(0), kCodes[code].text) << code;
    EXPECT_EQ(with(0x2000), "Array of " + name) << code;
    EXPECT_EQ(with(0x4000), "Pointer to " + name) << code;
    // With both flags set the array prefix comes first.
    EXPECT_EQ(with(0x6000), "Array of Pointer to " + name) << code;
    // A code still carrying 0x1000 or 0x8000 has no name.
    EXPECT_EQ(with(0x1000), "Fish") << code;
    EXPECT_EQ(with(0x8000), "Fish") << code;
    EXPECT_EQ(with(0x3000), "Array of ") << code;
    EXPECT_EQ(with(0xC000), "Pointer to ") << code;
  }
}

TEST(VariantToText, NumbersInTheirFormats) {
  // Each of these helpers sets the type and its matching member together, so that a case can't
  // pair a code with the wrong member.
  const auto i2 = [](std::int16_t v) {
    Variant x = ofType(vt::kI2);
    x.i2 = v;
    return x;
  };
  const auto i4 = [](std::int32_t v) {
    Variant x = ofType(vt::kI4);
    x.i4 = v;
    return x;
  };
  const auto r4 = [](float v) {
    Variant x = ofType(vt::kR4);
    x.r4 = v;
    return x;
  };
  const auto r8 = [](double v) {
    Variant x = ofType(vt::kR8);
    x.r8 = v;
    return x;
  };
  const auto ui1 = [](std::uint8_t v) {
    Variant x = ofType(vt::kUi1);
    x.ui1 = v;
    return x;
  };
  // Exponents have at least three digits on every platform, so 1.5 ends in e+000. 9.9999999 rounds
  // up to 10 at six decimals and so moves to e+001. The smallest integers check that the sign
  // survives where the positive counterpart does not fit the type.
  const struct {
    Variant value;
    const char* expected = nullptr;
  } cases[] = {
      {i2(-1), "-1"},
      {i2(INT16_MIN), "-32768"},
      {i4(INT32_MIN), "-2147483648"},
      {i4(123456789), "123456789"},
      {r8(1.5), "1.500000e+000"},
      {r8(-1.5), "-1.500000e+000"},
      {r8(0.0), "0.000000e+000"},
      {r8(-0.0), "-0.000000e+000"},
      {r8(1e100), "1.000000e+100"},
      {r8(1e-300), "1.000000e-300"},
      {r8(123456789.0), "1.234568e+008"},
      {r8(9.9999999), "1.000000e+001"},
      {r8(std::numeric_limits<double>::max()), "1.797693e+308"},
      {r8(std::numeric_limits<double>::denorm_min()), "4.940656e-324"},
      {r8(HUGE_VAL), "inf"},
      {r8(-HUGE_VAL), "-inf"},
      {r8(std::nan("")), "nan"},
      {r4(0.1F), "1.000000e-001"},  // widened, not rounded first
      {r4(-3.0F), "-3.000000e+000"},
      {ui1(10), "0x0A"},
      {ui1(255), "0xFF"},
      {ui1(0), "0x00"},
  };
  for (const auto& c : cases) EXPECT_EQ(VariantToText(c.value), c.expected) << c.expected;
}

// The value is a whole number of ten-thousandths, so 125000 is 12.5 and -1 is -0.0001. Trailing
// zeros go, and the point goes with them when no decimals are left, as in 30000 to "3". The two
// limits need all their digits, which a double could not hold.
TEST(VariantToText, CurrencyIsTheShortestDecimalText) {
  const struct {
    std::int64_t tenThousandths;
    const char* expected;
  } cases[] = {
      {125000, "12.5"},
      {-1, "-0.0001"},
      {30000, "3"},
      {0, "0"},
      {-30000, "-3"},
      {-5000, "-0.5"},
      {10001, "1.0001"},
      {12340, "1.234"},
      {INT64_MAX, "922337203685477.5807"},
      {INT64_MIN, "-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    Variant value = ofType(vt::kCy);
    value.currency = c.tenThousandths;
    EXPECT_EQ(VariantToText(value), c.expected) << c.tenThousandths;
  }
}

TEST(VariantToText, DateIsMonthDayYearWithinItsRange) {
  const struct {
    double days;
    const char* expected;
  } cases[] = {
      {0, "12 30 99"},     {1.75, "12 31 99"},     {-1.25, "12 29 99"},   {-0.5, "12 30 99"},
      {36526, "01 01 00"}, {45000.99, "03 15 23"}, {2958465, "12 31 99"}, {-657434, "01 01 00"},
      {2958465.5, ""},     {-657434.5, ""},        {1e300, ""},           {std::nan(""), ""},
  };
  for (const auto& c : cases) {
    Variant value = ofType(vt::kDate);
    value.date = c.days;
    EXPECT_EQ(VariantToText(value), c.expected) << c.days;
  }
}

TEST(VariantToText, TextEndsAtItsFirstZeroByte) {
  Variant value = ofType(vt::kBstr);
  // The explicit length keeps the zero byte and the b in the string; built from the literal alone
  // it would hold only "a" and prove nothing.
  value.text = std::string("a\0b", 3);
  EXPECT_EQ(VariantToText(value), "a");
  // The trailing space must survive, since only a zero byte ends the text.
  value.text = "DB_VERSION ";
  EXPECT_EQ(VariantToText(value), "DB_VERSION ");
}

TEST(VariantToText, EveryNonZeroBooleanIsTrue) {
  // 0x100 has a zero low byte and INT16_MIN has only its top bit set, so a conversion that looked
  // at one byte or at the sign would fail on one of these.
  for (const int b : {1, -1, 0x100, INT16_MIN}) {
    Variant value = ofType(vt::kBool);
    value.boolean = static_cast<std::int16_t>(b);
    EXPECT_EQ(VariantToText(value), "TRUE") << b;
  }
  EXPECT_EQ(VariantToText(ofType(vt::kBool)), "FALSE");
  EXPECT_STREQ(BoolToText(0), "FALSE");
  EXPECT_STREQ(BoolToText(INT_MIN), "TRUE");
  EXPECT_STREQ(BoolToText(1), "TRUE");
}

}  // namespace
}  // namespace vantrel::database
