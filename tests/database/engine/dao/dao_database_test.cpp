// The calls the backend makes, end to end against the test engine.
#include "database/engine/dao/dao_database.h"

#include <gtest/gtest.h>

#include <string>

#include "database/engine/dao/bstr.h"
#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/db_engine.h"
#include "database/engine/database_exception.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"

namespace vantrel::database::dao {
namespace {

// The NOCASE key lets "setflag" find SetFlag, and the primary key of Alg is what makes Bad fail
// for a name already there.
constexpr const char* kSchema = R"sql(
  CREATE TABLE Alg (Name TEXT PRIMARY KEY, Installed BOOL NOT NULL DEFAULT 0);
  INSERT INTO Alg (Name) VALUES ('A.ELF'), ('B.ELF');
  CREATE TABLE StoredQuery (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);
  INSERT INTO StoredQuery VALUES
    ('SetFlag', 'UPDATE Alg SET Installed = 1 WHERE Name = ?1'),
    ('Installed', 'SELECT Name FROM Alg WHERE Installed ORDER BY Name'),
    ('Bad', 'INSERT INTO Alg (Name) VALUES (?1)');
)sql";

TEST(DaoDatabase, OpensRowsAndRunsStoredQueries) {
  // Declared first and so destroyed last: COM must outlive the engine and the objects obtained
  // from it.
  const ComApartment apartment;
  const test::TempDir dir;
  const std::string path = dir.file("schema.mdb");
  test::createJetDatabase(path, kSchema);
  const Dispatch engine = createDbEngine();

  DaoDatabase writable(engine, path, false);
  DaoQueryDef setFlag = writable.openQueryDef("setflag");
  setFlag.setParamValue(0, "B.ELF");
  setFlag.execute();
  setFlag.close();
  DaoQueryDef bad = writable.openQueryDef("Bad");
  bad.setParamValue(0, "A.ELF");
  // A.ELF is already in Alg, so the insert breaks the primary key.
  EXPECT_THROW(bad.execute(), DatabaseException);
  bad.close();
  writable.close();

  // Opened after the writing connection has closed, so the flag read below comes from the file.
  DaoDatabase readable(engine, path, true);
  DaoQueryDef installed = readable.openQueryDef("Installed");
  DaoRecordset rows = installed.openRecordset();
  ASSERT_FALSE(rows.isEOF());
  rows.moveFirst();
  // Only B.ELF was flagged, so it is the single row; the field is Name, found without regard to
  // case.
  EXPECT_EQ(Bstr::toText(rows.fieldValue("NAME").get().bstrVal), "B.ELF");
  rows.moveNext();
  EXPECT_TRUE(rows.isEOF());
  rows.close();
  installed.close();
  DaoRecordset all = readable.openRecordset("SELECT count(*) AS N FROM Alg");
  // Still the two rows of the schema: the failed insert left nothing behind.
  EXPECT_EQ(all.fieldValue("N").get().lVal, 2);
  all.close();
  readable.close();
}

}  // namespace
}  // namespace vantrel::database::dao
