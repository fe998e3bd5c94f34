// The engine layer over Jet files: the DAO backend behind Database, Recordset and QueryDef.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/engine/dao/com_api.h"
#include "database/engine/database.h"
#include "database/engine/engine.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "support/engine_fixture.h"

namespace vantrel::database {
namespace {

class JetBackend : public test::EngineTest {};

TEST_F(JetBackend, RowsAndStoredQueriesOfAJetFileUntilShutdownClosesThem) {
  Database db;
  db.open(jetExample(), OpenMode::ReadOnly);
  // The engine holds COM on the thread: one more initialisation is only counted.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  // S_FALSE counts as a successful initialisation and needs its own counterpart; without it the
  // thread's count would stay one too high and COM would outlast the engine.
  CoUninitialize();

  Recordset rows(db);
  rows.open("SELECT SubjectArea FROM Schema ORDER BY SubjectArea");
  std::string seen;
  // The second pass starts from the end of the rows, so moveFirst must rewind and not merely
  // accept a fresh row set.
  for (int pass = 0; pass < 2; ++pass) {
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
      seen += VariantToText(rows.getFieldValue("subjectarea")) + " ";
    }
  }
  EXPECT_EQ(seen,
            "ALGORITHMS DB_VERSION MIN_KVWIN_VERSION ALGORITHMS DB_VERSION MIN_KVWIN_VERSION ");

  QueryDef query(db);
  query.open("kvq_highestsysvermz");
  Recordset highest(db);
  highest.open(query);
  EXPECT_EQ(VariantToText(highest.getFieldValue("MinSysVer")), "4.2");

  // All four objects are still open here; shutdown closes them in place, and their destructors run
  // later on objects already closed.
  shutdownEngine();
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(rows.isOpen());
  EXPECT_FALSE(query.isOpen());
  EXPECT_FALSE(highest.isOpen());
}

TEST_F(JetBackend, RowSetOverAStoredQueryUsesTheValuesSetOnIt) {
  Database db;
  db.open(jetExample(kFamilyOfQuery), OpenMode::ReadOnly);
  // The same check runs over a SQLite file in the engine's tests, so both backends must agree on
  // when a parameter's value is used.
  expectRowSetsOverFamilyOfQuerySeeItsValue(db);
}

TEST_F(JetBackend, FieldValuesKeepTheTypesTheEngineGives) {
  Database db;
  db.open(jetExample(R"(
    CREATE TABLE Kinds (L LONG, T TEXT, B YESNO, C CURRENCY, D DATE, N TEXT, X BINARY, S SHORT);
    INSERT INTO Kinds VALUES (-7, 'seven', 1, 1.25, 2.5, NULL, x'0102', 300);
  )"),
          OpenMode::ReadOnly);
  Recordset rows(db);
  rows.open("SELECT * FROM Kinds");
  EXPECT_EQ(rows.getFieldValue("L").type, vt::kI4);
  EXPECT_EQ(rows.getFieldValue("L").i4, -7);
  EXPECT_EQ(rows.getFieldValue("T").type, vt::kBstr);
  EXPECT_EQ(rows.getFieldValue("T").text, "seven");
  EXPECT_EQ(rows.getFieldValue("B").type, vt::kBool);
  // Compared with false, since a true variant boolean is -1 and not 1.
  EXPECT_NE(rows.getFieldValue("B").boolean, kVariantFalse);
  EXPECT_EQ(rows.getFieldValue("C").type, vt::kCy);
  // Ten-thousandths again: 1.25 * 10000 = 12500.
  EXPECT_EQ(rows.getFieldValue("C").currency, 12500);
  EXPECT_EQ(rows.getFieldValue("D").type, vt::kDate);
  // Days since 1899-12-30, so 2.5 is noon on 1900-01-01.
  EXPECT_DOUBLE_EQ(rows.getFieldValue("D").date, 2.5);
  EXPECT_EQ(rows.getFieldValue("N").type, vt::kNull);
  // The array flag is combined with the element type, and the content is in bytes.
  EXPECT_EQ(rows.getFieldValue("X").type, vt::kArray | vt::kUi1);
  EXPECT_EQ(rows.getFieldValue("X").bytes, (std::vector<unsigned char>{1, 2}));
  // A SHORT keeps its 16-bit type, so the value is in i2 and not in i4.
  EXPECT_EQ(rows.getFieldValue("S").type, vt::kI2);
  EXPECT_EQ(rows.getFieldValue("S").i2, 300);
}

}  // namespace
}  // namespace vantrel::database
