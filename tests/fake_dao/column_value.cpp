/*
 * Turns one column of a statement's current row into a VARIANT, choosing its type from the
 * column's declaration as a DAO field would. Null is settled first; then the declared type is
 * sorted into a FieldType, and the matching case converts the value if its storage class suits.
 * Where it does not, the case breaks out of the switch and setByStorage chooses by what SQLite
 * actually holds. Currency and Single values out of range become an error marker in the result
 * instead of an exception here.
 */
#include "column_value.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "connection.h"
#include "dao_error.h"

namespace fake_dao {
namespace {

enum class FieldType {
  None,
  Boolean,
  Byte,
  Integer,
  Currency,
  Date,
  Text,
  Long,
  Single,
  Double,
  Binary
};

// Looks for words anywhere in the declaration, and the first match wins, so the order matters:
// TINYINT and SMALLINT also contain INT and must be tested before Long, and FLOAT4 contains FLOA
// and must come before Double. SQLite gives no declaration for an expression, hence the null
// check.
FieldType fieldTypeOf(const char* declared) {
  if (declared == nullptr) return FieldType::None;
  std::string upper(declared);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto has = [&upper](const char* word) { return upper.find(word) != std::string::npos; };
  if (has("BOOL") || has("BIT") || has("YESNO")) return FieldType::Boolean;
  if (has("TINYINT") || has("BYTE")) return FieldType::Byte;
  if (has("SMALLINT") || has("SHORT")) return FieldType::Integer;
  if (has("CURRENCY") || has("MONEY")) return FieldType::Currency;
  if (has("DATE") || has("TIME")) return FieldType::Date;
  if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO")) return FieldType::Text;
  if (has("INT") || has("LONG")) return FieldType::Long;
  if (has("SINGLE") || has("FLOAT4")) return FieldType::Single;
  if (has("REAL") || has("FLOA") || has("DOUB")) return FieldType::Double;
  if (has("BLOB") || has("BINARY")) return FieldType::Binary;
  return FieldType::None;
}

void setText(VARIANT& value, sqlite3_stmt* statement, int column) {
  const std::wstring wide = widen(columnText(statement, column));
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  // The type is already set at this point, but a null BSTR counts as an empty string, so the
  // variant can still be cleared.
  if (value.bstrVal == nullptr) throw std::bad_alloc();
}

void setBinary(VARIANT& value, sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
  if (array == nullptr) throw std::bad_alloc();
  // SQLite returns a null pointer for an empty blob, which memcpy must not be given even for 0
  // bytes.
  if (size > 0) std::memcpy(array->pvData, bytes, static_cast<std::size_t>(size));
  value.vt = VT_ARRAY | VT_UI1;
  value.parray = array;
}

void setByStorage(VARIANT& value, sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, column);
      // LONG has 32 bits: 2147483647 stays a VT_I4, while 2147483648 becomes a VT_R8, exact up to
      // 2^53.
      if (number >= std::numeric_limits<LONG>::min() &&
          number <= std::numeric_limits<LONG>::max()) {
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(number);
      } else {
        value.vt = VT_R8;
        value.dblVal = static_cast<double>(number);
      }
      return;
    }
    case SQLITE_FLOAT:
      value.vt = VT_R8;
      value.dblVal = sqlite3_column_double(statement, column);
      return;
    case SQLITE_BLOB:
      setBinary(value, statement, column);
      return;
    default:
      setText(value, statement, column);
  }
}

// Days since 30 December 1899 in the file's encoding: the fraction is the time of day
// also before that day, so 06:00 on 29 December 1899 is -1.25.
double encodedDate(double days) {
  // For 06:00 on 29 December 1899, days is -0.75: whole is -1, time is 0.25, and the result is -1
  // - 0.25 = -1.25. From day 0 on, the plain count is already the encoding.
  const double whole = std::floor(days);
  const double time = days - whole;
  return whole >= 0 ? days : whole - time;
}

// Leaves the parsing to SQLite's julianday, so the accepted texts are those SQLite knows. Text
// that is no date gives NULL there: the function returns false with the value untouched, and the
// caller stores it as text.
bool setDateFromText(VARIANT& value, sqlite3_stmt* statement, int column) {
  sqlite3* connection = sqlite3_db_handle(statement);
  sqlite3_stmt* convert = nullptr;
  if (sqlite3_prepare_v2(connection, "SELECT julianday(?1)", -1, &convert, nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_bind_value(convert, 1, sqlite3_column_value(statement, column));
  const bool converted =
      sqlite3_step(convert) == SQLITE_ROW && sqlite3_column_type(convert, 0) != SQLITE_NULL;
  if (converted) {
    // Julian days begin at noon, hence the half for midnight. 1 January 2000 is 2451544.5, which
    // gives 36526.
    constexpr double kJulianDayOfZero = 2415018.5;
    value.vt = VT_DATE;
    value.date = encodedDate(sqlite3_column_double(convert, 0) - kJulianDayOfZero);
  }
  sqlite3_finalize(convert);
  return converted;
}

bool isNumber(int storage) { return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT; }

// Stands for a value beyond its field's range; reading it raises the engine's overflow.
void setOverflow(VARIANT& value) {
  value.vt = VT_ERROR;
  value.scode = DISP_E_OVERFLOW;
}

// Currency is an exact count of ten-thousandths in 64 bits: integers are scaled without a
// detour through a double, and what does not fit overflows.
void setCurrency(VARIANT& value, sqlite3_stmt* statement, int column, int storage) {
  constexpr sqlite3_int64 kScale = 10000;
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  if (storage == SQLITE_INTEGER) {
    const sqlite3_int64 units = sqlite3_column_int64(statement, column);
    // Checked before multiplying, since signed overflow is undefined. The limit is 922337203685477
    // whole units on either side of zero.
    constexpr sqlite3_int64 kLimit = std::numeric_limits<sqlite3_int64>::max() / kScale;
    if (units < -kLimit || units > kLimit) return setOverflow(value);
    value.vt = VT_CY;
    value.cyVal.int64 = units * kScale;
    return;
  }
  const double scaled =
      std::round(sqlite3_column_double(statement, column) * static_cast<double>(kScale));
  // 2^63 itself no longer fits, so the upper bound is exclusive, while -2^63 does fit. The negated
  // form also catches NaN. In range, 1.23456 is scaled and rounded to 12346, which stands for
  // 1.2346.
  if (!(scaled >= -kTwoToThe63 && scaled < kTwoToThe63)) return setOverflow(value);
  value.vt = VT_CY;
  value.cyVal.int64 = static_cast<sqlite3_int64>(scaled);
}

}  // namespace

OwnedVariant columnValue(sqlite3_stmt* statement, int column) {
  OwnedVariant result;
  VARIANT& value = result.get();
  const int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) {
    value.vt = VT_NULL;
    return result;
  }
  const double number = sqlite3_column_double(statement, column);
  const sqlite3_int64 integer = sqlite3_column_int64(statement, column);
  switch (fieldTypeOf(sqlite3_column_decltype(statement, column))) {
    case FieldType::Boolean:
      if (!isNumber(storage)) break;
      value.vt = VT_BOOL;
      // VARIANT_TRUE is -1, so a stored 1 or 5 comes out as -1.
      value.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return result;
    case FieldType::Byte:
      if (storage != SQLITE_INTEGER) break;
      value.vt = VT_UI1;
      // Keeps the low eight bits, so 300 becomes 44; the Integer and Long cases leave a number out
      // of range to setByStorage instead.
      value.bVal = static_cast<BYTE>(integer & 0xFF);
      return result;
    case FieldType::Integer:
      // 40000 in a SMALLINT column breaks out here and ends as a VT_I4.
      if (storage != SQLITE_INTEGER || integer < -32768 || integer > 32767) break;
      value.vt = VT_I2;
      value.iVal = static_cast<SHORT>(integer);
      return result;
    case FieldType::Currency:
      if (!isNumber(storage)) break;
      setCurrency(value, statement, column, storage);
      return result;
    case FieldType::Date:
      // A stored number is taken as already being in the date encoding, so it does not pass
      // through encodedDate.
      if (isNumber(storage)) {
        value.vt = VT_DATE;
        value.date = number;
        return result;
      }
      if (storage == SQLITE_TEXT && setDateFromText(value, statement, column)) return result;
      break;
    case FieldType::Text:
      if (storage != SQLITE_TEXT) break;
      setText(value, statement, column);
      return result;
    case FieldType::Long:
      if (storage != SQLITE_INTEGER || integer < std::numeric_limits<LONG>::min() ||
          integer > std::numeric_limits<LONG>::max()) {
        break;
      }
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(integer);
      return result;
    case FieldType::Single:
      if (!isNumber(storage)) break;
      // Tested before the cast, because converting a double beyond the range of float is
      // undefined: 1e39 is marked as overflow.
      if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        setOverflow(value);
        return result;
      }
      value.vt = VT_R4;
      value.fltVal = static_cast<float>(number);
      return result;
    case FieldType::Double:
      if (!isNumber(storage)) break;
      value.vt = VT_R8;
      value.dblVal = number;
      return result;
    case FieldType::Binary:
      if (storage != SQLITE_BLOB) break;
      setBinary(value, statement, column);
      return result;
    case FieldType::None:
      break;
  }
  // Reached by every break above: the text 'abc' in an INTEGER column, for instance, is returned
  // as a string.
  setByStorage(value, statement, column);
  return result;
}

}  // namespace fake_dao
