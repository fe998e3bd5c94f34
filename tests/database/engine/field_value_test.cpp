/*
 * Checks how a SQLite column value becomes a Variant. The first test turns the case list into one
 * table with one row and one column per case, then reads each column back through Recordset and
 * compares both its type and its text. The second test looks at the values themselves where the
 * text drops part of them, and the third at columns computed by an expression. Each test opens its
 * database read-only, after any SQL that fills it has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/engine/database.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"

namespace vantrel::database {
namespace {

constexpr VarType kBinary = vt::kArray | vt::kUi1;

// The first two fields are pasted into SQL as they stand, so a text literal has to bring its own
// quotes. The last two are what must come back. A value that does not fit its declared type can
// take a wider one: SHORT 40000 is above 32767 and comes as kI4, and INTEGER 3000000000 is above
// 2147483647 and comes as kR8. TINYINT and BYTE keep the low byte instead: 266 is 256 + 10, hence
// 0x0A.
struct FieldCase {
  const char* declared;  // "" for no declared type
  const char* literal;   // as SQL stores it
  VarType type;
  const char* text;  // as VariantToText renders it
};

// One column per case, each delivered from a real table.
const FieldCase kCases[] = {
    {"INTEGER", "NULL", vt::kNull, "NULL"},
    {"BOOLEAN", "1", vt::kBool, "TRUE"},
    {"BOOL", "0", vt::kBool, "FALSE"},
    {"BIT", "5", vt::kBool, "TRUE"},
    {"YESNO", "-1", vt::kBool, "TRUE"},
    {"BOOLEAN", "'maybe'", vt::kBstr, "maybe"},
    {"TINYINT", "10", vt::kUi1, "0x0A"},
    {"BYTE", "266", vt::kUi1, "0x0A"},
    {"TINYINT", "-1", vt::kUi1, "0xFF"},
    {"SMALLINT", "-1", vt::kI2, "-1"},
    {"SHORT", "40000", vt::kI4, "40000"},
    {"CURRENCY", "12.5", vt::kCy, "12.5"},
    {"MONEY", "-0.0001", vt::kCy, "-0.0001"},
    {"CURRENCY", "3", vt::kCy, "3"},
    {"CURRENCY", "1.23456", vt::kCy, "1.2346"},
    {"CURRENCY", "1e300", vt::kR8, "1.000000e+300"},
    {"DATE", "0", vt::kDate, "12 30 99"},
    {"DATETIME", "1.75", vt::kDate, "12 31 99"},
    {"DATE", "'2024-02-29'", vt::kDate, "02 29 24"},
    {"TIMESTAMP", "'1899-12-29 06:00:00'", vt::kDate, "12 29 99"},
    {"DATE", "'2023-02-29'", vt::kBstr, "2023-02-29"},
    {"TIME", "'noon'", vt::kBstr, "noon"},
    {"CHAR(10)", "'abc'", vt::kBstr, "abc"},
    {"VARCHAR(20)", "''", vt::kBstr, ""},
    {"TEXT", "CAST(x'610062' AS TEXT)", vt::kBstr, "a"},
    {"CLOB", "'c'", vt::kBstr, "c"},
    {"MEMO", "'m'", vt::kBstr, "m"},
    {"LONGTEXT", "'long'", vt::kBstr, "long"},
    {"INT", "7", vt::kI4, "7"},
    {"INTEGER", "-2147483648", vt::kI4, "-2147483648"},
    {"INTEGER", "3000000000", vt::kR8, "3.000000e+009"},
    {"LONG", "1.5", vt::kR8, "1.500000e+000"},
    {"INTEGER", "'abc'", vt::kBstr, "abc"},
    {"SINGLE", "1.5", vt::kR4, "1.500000e+000"},
    {"FLOAT4", "2", vt::kR4, "2.000000e+000"},
    {"SINGLE", "1e300", vt::kR8, "1.000000e+300"},
    {"REAL", "0.1", vt::kR8, "1.000000e-001"},
    {"FLOAT", "-2.5", vt::kR8, "-2.500000e+000"},
    {"DOUBLE PRECISION", "42", vt::kR8, "4.200000e+001"},
    {"BLOB", "x'0102'", kBinary, "Array of VT_UI1"},
    {"BINARY", "x''", kBinary, "Array of VT_UI1"},
    {"BLOB", "'text'", vt::kBstr, "text"},
    {"", "5", vt::kI4, "5"},
    {"", "5000000000", vt::kR8, "5.000000e+009"},
    {"", "0.5", vt::kR8, "5.000000e-001"},
    {"", "'plain'", vt::kBstr, "plain"},
    {"", "x'00'", kBinary, "Array of VT_UI1"},
};

// Both the table definition and the later lookup by name use this, so the two agree on which
// column belongs to which case.
std::string columnName(std::size_t index) {
  std::string name = "c";
  return name.append(std::to_string(index));
}

class FieldValues : public test::EngineTest {};

TEST_F(FieldValues, DeclaredTypeThenStorageClassDecideTheVariant) {
  std::string columns;
  std::string values;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    if (i > 0) {
      columns += ", ";
      values += ", ";
    }
    // An empty declared type leaves just the name and a space, which SQLite accepts as a column
    // without a type.
    columns.append(columnName(i)).append(" ").append(kCases[i].declared);
    values += kCases[i].literal;
  }
  const std::string path = dir_.file("values.db");
  test::createDatabase(path, std::string("CREATE TABLE V (").append(columns).append(");") +
                                 "INSERT INTO V VALUES (" + values + ");");

  Database db;
  db.open(path, OpenMode::ReadOnly);
  Recordset rows(db);
  rows.open("SELECT * FROM V");
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Variant value = rows.getFieldValue(columnName(i));
    const FieldCase& c = kCases[i];
    // The type is checked apart from the text because different types can render alike: "3" could
    // be a currency or an integer. The message names the case, as the loop would not otherwise
    // tell which one failed.
    EXPECT_EQ(value.type, c.type) << c.declared << " " << c.literal;
    EXPECT_EQ(VariantToText(value), c.text) << c.declared << " " << c.literal;
  }
}

TEST_F(FieldValues, ValuesKeepWhatTheirTextHides) {
  const std::string path = dir_.file("values.db");
  test::createDatabase(path,
                       "CREATE TABLE V (t TEXT, b BLOB, c CURRENCY, d DATE, f BOOL);"
                       "INSERT INTO V VALUES (CAST(x'610062' AS TEXT), x'00FF10', -922337203685477,"
                       " '1899-12-30T18:00', 0.5);");
  Database db;
  db.open(path, OpenMode::ReadOnly);
  Recordset rows(db);
  rows.open("SELECT t, b, c, d, f FROM V");
  // The explicit length keeps the NUL and the "b" after it; built from the bare literal, the
  // expected string would end at "a".
  EXPECT_EQ(rows.getFieldValue("t").text, std::string("a\0b", 3));
  EXPECT_EQ(rows.getFieldValue("b").bytes, (std::vector<unsigned char>{0x00, 0xFF, 0x10}));
  // Currency counts ten-thousandths, so the stored number is multiplied by 10000. This is the
  // lowest whole amount that fits: one less would give -9223372036854780000, below the 64-bit
  // minimum of -9223372036854775808.
  EXPECT_EQ(rows.getFieldValue("c").currency, -9223372036854770000);
  // 1899-12-30 is day 0 and 18:00 is 18/24 of a day.
  EXPECT_DOUBLE_EQ(rows.getFieldValue("d").date, 0.75);
  // 0.5 must count as true; cut to an integer first, it would be 0 and false.
  EXPECT_EQ(rows.getFieldValue("f").boolean, kVariantTrue);
}

TEST_F(FieldValues, ExpressionsHaveNoDeclaredTypeAndGoByStorageClass) {
  Database db;
  db.open(example(), OpenMode::ReadOnly);
  Recordset rows(db);
  // SQLite reports a declared type only for a plain column. MAX() and the concatenation with ''
  // make both results expressions, so the integer and the text they yield have to decide.
  rows.open("SELECT MAX(MajorVersion) AS m, SubjectArea || '' AS s FROM Schema");
  EXPECT_EQ(rows.getFieldValue("m").type, vt::kI4);
  EXPECT_EQ(rows.getFieldValue("s").type, vt::kBstr);
}

}  // namespace
}  // namespace vantrel::database
