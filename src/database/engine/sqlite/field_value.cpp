/*
 * Turns one column of the current SQLite row into a Variant. declaredVarType() searches the
 * column's declared type for known words, and the variant type it finds is an input of
 * fieldValue(). That method settles null first, then tries asDeclaredType(), and falls back to
 * byStorageClass() when no value comes back, so a mismatch between declaration and content gives a
 * different variant type rather than an error. The storage class is read once and handed down to
 * both.
 */
#include "database/engine/sqlite/field_value.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "database/engine/ole_date.h"
#include "database/engine/sqlite/sqlite_failure.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::database {
namespace {

constexpr VarType kBinary = vt::kArray | vt::kUi1;
// Exact as a double, unlike the largest int64, which would round up to this value.
constexpr double kTwoToThe63 = 9223372036854775808.0;

struct DeclaredTypeRule {
  VarType type = vt::kEmpty;
  std::array<std::string_view, 4> words;  // any of them, in the upper-cased declared type
};

// The order decides, as the first match wins: TINYINT and SMALLINT also contain INT, LONGTEXT also
// contains LONG, and FLOAT4 also contains FLOA. BIGINT matches INT, so its larger values fail the
// kI4 range check and go by storage class.
constexpr DeclaredTypeRule kRules[] = {
    {vt::kBool, {"BOOL", "BIT", "YESNO"}},
    {vt::kUi1, {"TINYINT", "BYTE"}},
    {vt::kI2, {"SMALLINT", "SHORT"}},
    {vt::kCy, {"CURRENCY", "MONEY"}},
    {vt::kDate, {"DATE", "TIME"}},
    {vt::kBstr, {"CHAR", "TEXT", "CLOB", "MEMO"}},
    {vt::kI4, {"INT", "LONG"}},
    {vt::kR4, {"SINGLE", "FLOAT4"}},
    {vt::kR8, {"REAL", "FLOA", "DOUB"}},
    {kBinary, {"BLOB", "BINARY"}},
};

VarType varTypeOfDeclared(const char* declared) {
  // SQLite gives no declared type for an expression, such as count(*).
  if (declared == nullptr) return vt::kEmpty;
  std::string upper(declared);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& rule : kRules) {
    for (const std::string_view word : rule.words) {
      // Unused slots of the array are empty, and find() reports an empty word in any text. Without
      // the check the first rule, with three words in four slots, would match every declared type.
      if (!word.empty() && upper.find(word) != std::string::npos) return rule.type;
    }
  }
  return vt::kEmpty;
}

// The size is asked for after the text, so that it counts the bytes of the UTF-8 form just
// produced. The view points into SQLite's memory and holds only until the statement steps, resets,
// is finalized or converts this column again; textOf() copies it.
std::string_view engineTextOf(sqlite3_stmt* statement, int column) {
  const unsigned char* data = sqlite3_column_text(statement, column);
  checkColumnMemory(statement, data);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
  return data == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string textOf(sqlite3_stmt* statement, int column) {
  return hostText(engineTextOf(statement, column));
}

// A blob of length zero comes as a null pointer and gives an empty vector, once
// checkColumnMemory() has ruled out exhausted memory.
std::vector<unsigned char> bytesOf(sqlite3_stmt* statement, int column) {
  const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
  checkColumnMemory(statement, data);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
  return data == nullptr ? std::vector<unsigned char>() : std::vector(data, data + size);
}

bool isNumber(int storage) { return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT; }

template <typename T>
bool fits(std::int64_t value) {
  return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// Ten-thousandths of the number, rounded; none when it is not a number or too large.
std::optional<std::int64_t> currencyOf(sqlite3_stmt* statement, int column, int storage) {
  if (!isNumber(storage)) return std::nullopt;
  if (storage == SQLITE_INTEGER) {
    const std::int64_t units = sqlite3_column_int64(statement, column);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kCurrencyScale;
    // Checked before multiplying, because signed overflow is undefined.
    if (units < -kLimit || units > kLimit) return std::nullopt;
    return units * kCurrencyScale;
  }
  const double scaled =
      std::round(sqlite3_column_double(statement, column) * static_cast<double>(kCurrencyScale));
  // The upper bound is exclusive, since 2^63 itself does not fit an int64. The negated form also
  // turns away a value that is not a number, which fails both comparisons.
  if (!(scaled >= -kTwoToThe63 && scaled < kTwoToThe63)) return std::nullopt;
  return static_cast<std::int64_t>(scaled);
}

// A number is taken as a date value as it stands. Text that is not ISO 8601 gives none, and so
// reaches the caller as text.
std::optional<double> dateOf(sqlite3_stmt* statement, int column, int storage) {
  if (isNumber(storage)) return sqlite3_column_double(statement, column);
  if (storage == SQLITE_TEXT) return dateFromIso8601(engineTextOf(statement, column));
  return std::nullopt;
}

// The value as the declared type asks for it; none when it does not fit.
std::optional<Variant> asDeclaredType(VarType type, sqlite3_stmt* statement, int column,
                                      int storage) {
  Variant value;
  value.type = type;
  const auto integer = [&] { return sqlite3_column_int64(statement, column); };
  const auto real = [&] { return sqlite3_column_double(statement, column); };
  switch (type) {
    case vt::kBool:
      if (!isNumber(storage)) return std::nullopt;
      // Zero is false and any other number true, 0.5 included.
      value.boolean = real() != 0 ? kVariantTrue : kVariantFalse;
      return value;
    case vt::kUi1:
      if (storage != SQLITE_INTEGER) return std::nullopt;
      value.ui1 = static_cast<std::uint8_t>(integer() & 0xFF);
      return value;
    case vt::kI2:
      if (storage != SQLITE_INTEGER || !fits<std::int16_t>(integer())) return std::nullopt;
      value.i2 = static_cast<std::int16_t>(integer());
      return value;
    case vt::kCy: {
      const auto currency = currencyOf(statement, column, storage);
      if (!currency) return std::nullopt;
      value.currency = *currency;
      return value;
    }
    case vt::kDate: {
      const auto date = dateOf(statement, column, storage);
      if (!date) return std::nullopt;
      value.date = *date;
      return value;
    }
    case vt::kBstr:
      if (storage != SQLITE_TEXT) return std::nullopt;
      value.text = textOf(statement, column);
      return value;
    case vt::kI4:
      if (storage != SQLITE_INTEGER || !fits<std::int32_t>(integer())) return std::nullopt;
      value.i4 = static_cast<std::int32_t>(integer());
      return value;
    case vt::kR4:
      // The range is tested before the cast, as narrowing a double beyond the float range is
      // undefined. A column declared SINGLE that holds 1e39 therefore gives kR8.
      if (!isNumber(storage) || !(std::fabs(real()) <= FLT_MAX)) return std::nullopt;
      value.r4 = static_cast<float>(real());
      return value;
    case vt::kR8:
      if (!isNumber(storage)) return std::nullopt;
      value.r8 = real();
      return value;
    case kBinary:
      if (storage != SQLITE_BLOB) return std::nullopt;
      value.bytes = bytesOf(statement, column);
      return value;
    // A column without a matching rule arrives here as kEmpty.
    default:
      return std::nullopt;
  }
}

Variant byStorageClass(sqlite3_stmt* statement, int column, int storage) {
  Variant value;
  switch (storage) {
    case SQLITE_INTEGER: {
      const std::int64_t integer = sqlite3_column_int64(statement, column);
      if (fits<std::int32_t>(integer)) {
        value.type = vt::kI4;
        value.i4 = static_cast<std::int32_t>(integer);
      } else {
        // An integer beyond 32 bits, such as 3000000000, becomes a double, which is exact up to
        // 2^53.
        value.type = vt::kR8;
        value.r8 = static_cast<double>(integer);
      }
      return value;
    }
    case SQLITE_FLOAT:
      value.type = vt::kR8;
      value.r8 = sqlite3_column_double(statement, column);
      return value;
    case SQLITE_TEXT:
      value.type = vt::kBstr;
      value.text = textOf(statement, column);
      return value;
    // Only blobs are left, as fieldValue() has already returned for null.
    default:
      value.type = kBinary;
      value.bytes = bytesOf(statement, column);
      return value;
  }
}

}  // namespace

VarType declaredVarType(sqlite3_stmt* statement, int column) {
  return varTypeOfDeclared(sqlite3_column_decltype(statement, column));
}

Variant fieldValue(sqlite3_stmt* statement, int column, VarType declared) {
  // Read before any value: a conversion by the sqlite3_column calls can leave the reported type
  // undefined.
  const int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) {
    Variant null;
    null.type = vt::kNull;
    return null;
  }
  if (auto value = asDeclaredType(declared, statement, column, storage)) return *std::move(value);
  return byStorageClass(statement, column, storage);
}

}  // namespace vantrel::database
