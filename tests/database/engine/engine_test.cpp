#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "database/engine/database.h"
#include "database/engine/engine.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "frame/vantrel_app.h"
#include "support/engine_faults.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"

namespace vantrel::database {
namespace {

using test::failureOf;
using test::queryText;

std::string textOf(const Recordset& rows, const std::string& field) {
  return VariantToText(rows.getFieldValue(field));
}

class EngineOpen : public test::EngineTest {};

TEST_F(EngineOpen, MissingFileFailsInBothModesAndIsNotCreated) {
  for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
    const std::string path = dir_.file("missing.db");
    Database db;
    EXPECT_EQ(failureOf([&] { db.open(path, mode); }),
              "Cannot open the database '" + path + "': unable to open database file.");
    EXPECT_FALSE(db.isOpen());
    // SQLite creates a missing file when it is allowed to, so the read-write mode has to rule that
    // out.
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_F(EngineOpen, NamesThatTheEngineWouldTakeForADatabaseOfItsOwnAreFiles) {
  // Opened from inside the folder, so that nothing could appear anywhere else.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  // To SQLite an empty name is a temporary database, ":memory:" one in memory, and a "file:" name
  // can be a URI, here one that asks for creation. Each must be taken as a plain file name, and no
  // such file exists.
  for (const char* name : {"", ":memory:", "file:x.db?mode=rwc"}) {
    Database db;
    EXPECT_NE(failureOf([&] { db.open(name, OpenMode::ReadWrite); }), std::nullopt) << name;
  }
  // Put back before the folder is removed, since Windows does not delete a process's current
  // directory.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(EngineOpen, FileThatIsNotADatabaseFailsAtOpen) {
  const std::string path = dir_.write("noise.db", std::string(4096, '\x5A'));
  Database db;
  // sqlite3_open by itself does not read the file, so a failure at this point shows that open goes
  // on to touch the content and does not leave the error to the first query.
  EXPECT_EQ(failureOf([&] { db.open(path, OpenMode::ReadOnly); }),
            "Cannot open the database '" + path + "': file is not a database.");
  EXPECT_FALSE(db.isOpen());
}

// The texts are the library's or SQLite's own, and read the same on every platform.
TEST_F(EngineOpen, OpenFailuresReadTheSameOnEveryPlatform) {
  const std::string file = dir_.write("plain.txt", "text");
  // SQLite would accept the empty file as an empty database; here it must be refused. In the third
  // case a plain file stands where the path needs a folder.
  const struct {
    std::string path, cause;
  } cases[] = {
      {dir_.path().string(), "it is a folder, not a database file"},
      {dir_.file("missing/x.db"), "unable to open database file"},
      {file + "/x.db", "unable to open database file"},
      {dir_.write("empty.db", ""), "file is not a database"},
  };
  for (const auto& c : cases) {
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
      Database db;
      EXPECT_EQ(failureOf([&] { db.open(c.path, mode); }),
                "Cannot open the database '" + c.path + "': " + c.cause + ".");
      EXPECT_FALSE(db.isOpen());
    }
  }
}

TEST_F(EngineOpen, EngineStartsAtTheFirstOpenAndStopsAtShutdown) {
  const std::string path = example();
  EXPECT_FALSE(isEngineRunning());
  Database first;
  Database second;
  first.open(path, OpenMode::ReadOnly);
  second.open(path, OpenMode::ReadWrite);
  EXPECT_TRUE(isEngineRunning());
  // Two objects on the same file count as two open databases.
  EXPECT_EQ(openDatabaseCount(), 2U);
  first.close();
  // Closing one database, even the one that started the engine, does not stop it; the shutdown
  // below does, and closes the second.
  EXPECT_TRUE(isEngineRunning());
  shutdownEngine();
  EXPECT_FALSE(isEngineRunning());
  EXPECT_FALSE(second.isOpen());
}

TEST_F(EngineOpen, LockOfAnotherConnectionIsWaitedForAFewSecondsThenFails) {
  const std::string path = example();
  test::RawConnection other(path);
  // An exclusive lock keeps readers out too, so even a read-only open has to wait for it.
  other.exec("BEGIN EXCLUSIVE; UPDATE Algorithm SET Installed = 0;");

  Database db;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { db.open(path, OpenMode::ReadOnly); }),
            "Cannot open the database '" + path + "': database is locked.");
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound proves that open waited for the lock, the upper one that it gives up.
  EXPECT_GE(waited, std::chrono::milliseconds(2500));
  EXPECT_LT(waited, std::chrono::seconds(10));
}

TEST_F(EngineOpen, MemoryExhaustionRaisesBadAlloc) {
  const std::string path = example();
  Database db;
  {
    // Ends with the inner block, so the check below and the teardown have memory again.
    const test::RefusedEngineMemory refused;
    // Exhausted memory must come out as std::bad_alloc and not as a database failure with a text.
    EXPECT_THROW(db.open(path, OpenMode::ReadOnly), std::bad_alloc);
  }
  EXPECT_FALSE(db.isOpen());
}

class EngineRows : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    db_.open(example(), OpenMode::ReadOnly);
  }
  void TearDown() override {
    // Closed before the base class tears down, the reverse of the order in SetUp.
    db_.close();
    EngineTest::TearDown();
  }
  Database db_;
};

TEST_F(EngineRows, ReadsEveryRowAndStartsOverAtMoveFirst) {
  Recordset rows(db_);
  rows.open("SELECT SubjectArea, MajorVersion FROM Schema ORDER BY SubjectArea");
  std::string seen;
  for (int pass = 0; pass < 2; ++pass) {
    rows.moveFirst();
    for (; !rows.isEOF(); rows.moveNext()) seen += textOf(rows, "SubjectArea") + " ";
  }
  EXPECT_EQ(seen,
            "ALGORITHMS DB_VERSION MIN_KVWIN_VERSION ALGORITHMS DB_VERSION MIN_KVWIN_VERSION ");
  // The second pass left the row set at its end, where moving on is a failure and not a silent
  // no-op.
  EXPECT_EQ(failureOf([&] { rows.moveNext(); }),
            "No current row in the query 'SELECT SubjectArea, MajorVersion FROM Schema ORDER BY "
            "SubjectArea'.");
}

TEST_F(EngineRows, FieldNamesCompareWithoutCaseAndAnUnknownOneFails) {
  Recordset rows(db_);
  // The columns are qualified in the SQL, yet their fields go by the bare column name.
  rows.open("SELECT Schema.SubjectArea, Schema.MajorVersion FROM Schema WHERE MinorVersion = 129");
  EXPECT_EQ(textOf(rows, "subjectarea"), "DB_VERSION");
  EXPECT_EQ(rows.getFieldValue("MAJORVERSION").i4, 8);
  EXPECT_EQ(failureOf([&] { static_cast<void>(rows.getFieldValue("MinSysVer")); }),
            "Field 'MinSysVer' is not in the query 'SELECT Schema.SubjectArea, "
            "Schema.MajorVersion FROM Schema WHERE MinorVersion = 129'.");
}

TEST_F(EngineRows, NoRowsAreAtTheirEndAtOnceAndAClosedRowSetOpensAgain) {
  Recordset rows(db_);
  rows.open("SELECT * FROM Schema WHERE 0");
  EXPECT_TRUE(rows.isEOF());
  // The field exists, but there is no row to read it from, so this must fail too.
  EXPECT_NE(failureOf([&] { static_cast<void>(rows.getFieldValue("SubjectArea")); }), std::nullopt);
  rows.close();
  EXPECT_FALSE(rows.isOpen());
  EXPECT_EQ(failureOf([&] { static_cast<void>(rows.isEOF()); }), "The row set is not open.");
  // The same object takes another query after close; its failed use in between does no lasting
  // harm.
  rows.open("SELECT count(*) AS n FROM Algorithm");
  EXPECT_EQ(textOf(rows, "N"), "7");
}

TEST_F(EngineRows, QueryFailuresNameTheMissingTableOrColumn) {
  Recordset rows(db_);
  EXPECT_EQ(failureOf([&] { rows.open("SELECT * FROM Missing"); }),
            "Cannot open the query 'SELECT * FROM Missing': no such table: Missing.");
  EXPECT_EQ(failureOf([&] { rows.open("SELECT Schema.Absent FROM Schema"); }),
            "Cannot open the query 'SELECT Schema.Absent FROM Schema': no such column: "
            "Schema.Absent.");
  // SQLite compiles only the first statement of a text and hands back the rest, so without a check
  // the second one would be dropped silently.
  EXPECT_EQ(failureOf([&] { rows.open("SELECT 1; DROP TABLE Schema"); }),
            "Cannot open the query 'SELECT 1; DROP TABLE Schema': the text holds more than one "
            "statement.");
  // After three failed opens the object must still count as closed.
  EXPECT_FALSE(rows.isOpen());
}

TEST_F(EngineRows, StoredQueryOpensByNameWithoutCaseAndGivesItsRows) {
  QueryDef query(db_);
  query.open("kvq_highestsysvermz");
  Recordset rows(db_);
  rows.open(query);
  ASSERT_FALSE(rows.isEOF());
  EXPECT_EQ(textOf(rows, "MinSysVer"), "4.2");
}

TEST_F(EngineRows, RowSetOverAStoredQueryUsesTheValuesSetOnIt) {
  // The path is kept because the file is reopened: the script that adds the query needs to write,
  // and db_ is open for reading only.
  const std::string path = db_.path();
  db_.close();
  test::createDatabase(path, kFamilyOfQuery);
  db_.open(path, OpenMode::ReadOnly);
  expectRowSetsOverFamilyOfQuerySeeItsValue(db_);
}

// The first row set runs the statement prepared at the query's open; a value set while it is
// open, a second row set beside it and one opened after it closes each see their own rows.
TEST_F(EngineRows, RowSetsOverOneStoredQueryKeepTheirOwnRows) {
  const std::string path = db_.path();
  db_.close();
  test::createDatabase(path, kFamilyOfQuery);
  db_.open(path, OpenMode::ReadOnly);
  QueryDef query(db_);
  query.open("FamilyOfQry");
  query.setParamValue(0, "MZ10.ELF");
  Recordset first(db_);
  first.open(query);
  query.setParamValue(0, "WQ5.ELF");
  Recordset second(db_);
  second.open(query);
  EXPECT_EQ(textOf(first, "Family"), "1");
  EXPECT_EQ(textOf(second, "Family"), "2");
  first.moveFirst();
  EXPECT_EQ(textOf(first, "Family"), "1");
  first.close();
  second.close();
  first.open(query);
  EXPECT_EQ(textOf(first, "Family"), "2");
  first.moveNext();
  EXPECT_TRUE(first.isEOF());
  first.close();
  first.open(query);
  EXPECT_EQ(textOf(first, "Family"), "2");
}

TEST_F(EngineRows, UnknownStoredQueryFailsNamingIt) {
  QueryDef query(db_);
  // The last name differs from a stored one only by its trailing space: case is ignored in the
  // comparison, spaces are not.
  for (const std::string name : {"", "NoSuchQry", "SetAlgInstalledFlagQry "}) {
    EXPECT_EQ(failureOf([&] { query.open(name); }),
              "The stored query '" + name + "' is not in the database '" + db_.path() + "'.");
    EXPECT_FALSE(query.isOpen());
  }
}

class EngineExecution : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path_ = example();
    // Row 3 starts at 5, the highest value the check allows. Adding 1 to every row thus fails at
    // the third, when the first two have already changed.
    test::createDatabase(path_, R"(
      CREATE TABLE Counter (Id INTEGER PRIMARY KEY, Value INTEGER CHECK (Value < 6));
      INSERT INTO Counter VALUES (1, 0), (2, 1), (3, 5);
      INSERT INTO StoredQuery VALUES
        ('BumpAllQry', 'UPDATE OR FAIL Counter SET Value = Value + 1'),
        ('BumpOneQry', 'UPDATE Counter SET Value = Value + 1 WHERE Id = ?1'),
        ('TwoStatementsQry', 'DELETE FROM Counter; DELETE FROM Schema'),
        ('BrokenQry', 'UPDATE Nowhere SET x = 1');
    )");
  }
  [[nodiscard]] std::string counters() const {
    return queryText(path_, "SELECT group_concat(Value, ',') FROM Counter");
  }
  std::string path_;
};

TEST_F(EngineExecution, FailingExecutionLeavesNoneOfItsChangesWhileEarlierOnesAreCommitted) {
  {
    Database db;
    db.open(path_, OpenMode::ReadWrite);
    QueryDef one(db);
    one.open("BumpOneQry");
    // The value is text, but SQLite converts it for the comparison with the INTEGER column, so it
    // matches row 1.
    one.setParamValue(0, "1");
    one.execute();
    // The value set above stays for this second run, so row 1 goes from 0 to 2.
    one.execute();
    // Executions share one transaction: nobody else sees them before the database closes.
    EXPECT_EQ(counters(), "0,1,5");

    QueryDef all(db);
    all.open("BumpAllQry");
    // OR FAIL keeps the rows changed before row 3 breaks the check; the savepoint does not.
    EXPECT_EQ(failureOf([&] { all.execute(); }),
              "The stored query 'BumpAllQry' failed: CHECK constraint failed: Value < 6.");
    // The failure committed what succeeded before it.
    EXPECT_EQ(counters(), "2,1,5");
    // The failure of one query does not spoil the other: this step is accepted, and close commits
    // it.
    one.execute();
    db.close();
  }
  EXPECT_EQ(counters(), "3,1,5");
}

TEST_F(EngineExecution, EachOnItsOwnCommitsEveryExecutionAsItSucceeds) {
  Database db;
  db.open(path_, OpenMode::ReadWrite, Commits::EachOnItsOwn);
  QueryDef one(db);
  one.open("BumpOneQry");
  one.setParamValue(0, "1");
  one.execute();
  one.execute();
  EXPECT_EQ(counters(), "2,1,5");
  QueryDef all(db);
  all.open("BumpAllQry");
  // Without a transaction around it, OR FAIL would keep rows 1 and 2 changed.
  EXPECT_EQ(failureOf([&] { all.execute(); }),
            "The stored query 'BumpAllQry' failed: CHECK constraint failed: Value < 6.");
  EXPECT_EQ(counters(), "2,1,5");
  one.execute();
  EXPECT_EQ(counters(), "3,1,5");
}

TEST_F(EngineExecution, ParameterIsAlwaysBoundSoTextCannotChangeTheStatement) {
  Database db;
  db.open(path_, OpenMode::ReadWrite);
  QueryDef flag(db);
  flag.open("SetAlgInstalledFlagQry");
  // Pasted into the SQL, the second name would end the literal and empty Schema. As a bound value
  // it only matches no row, so the three rows of Schema remain.
  for (const char* name : {"HX300.ELF", "x'); DELETE FROM Schema; --.ELF"}) {
    flag.setParamValue(0, name);
    flag.execute();
  }
  // Numbers start at 0 and the query has one parameter, so 1 is the first invalid one.
  EXPECT_EQ(failureOf([&] { flag.setParamValue(1, "x"); }),
            "The stored query 'SetAlgInstalledFlagQry' has no parameter 1.");
  db.close();
  EXPECT_EQ(queryText(path_, "SELECT Installed FROM Algorithm WHERE FileName = 'HX300.ELF'"), "1");
  EXPECT_EQ(queryText(path_, "SELECT count(*) FROM Schema"), "3");
}

TEST_F(EngineExecution, StoredQueriesThatCannotRunFailNamingThem) {
  Database db;
  db.open(path_, OpenMode::ReadWrite);
  QueryDef query(db);
  // The SQL is compiled at open, so a broken stored query shows itself there and not first at
  // execute.
  EXPECT_EQ(failureOf([&] { query.open("TwoStatementsQry"); }),
            "Cannot prepare the stored query 'TwoStatementsQry': the text holds more than one "
            "statement.");
  EXPECT_EQ(failureOf([&] { query.open("BrokenQry"); }),
            "Cannot prepare the stored query 'BrokenQry': no such table: Nowhere.");
  EXPECT_EQ(failureOf([&] { query.execute(); }), "The stored query is not open.");
}

TEST_F(EngineExecution, ReadOnlyDatabaseRefusesExecutions) {
  Database db;
  db.open(path_, OpenMode::ReadOnly);
  QueryDef clear(db);
  // Opening a query that changes data is allowed; the read-only mode refuses only its execution.
  clear.open("ClrAllAlgInstalledFlagsQry");
  EXPECT_EQ(failureOf([&] { clear.execute(); }),
            "The stored query 'ClrAllAlgInstalledFlagsQry' failed: attempt to write a readonly "
            "database.");
  db.close();
  // The five flags of the example are still set.
  EXPECT_EQ(queryText(path_, "SELECT count(*) FROM Algorithm WHERE Installed"), "5");
}

TEST_F(EngineExecution, LockedDatabaseFailsTheExecutionAfterWaiting) {
  Database db;
  db.open(path_, OpenMode::ReadWrite);
  QueryDef clear(db);
  clear.open("ClrAllAlgInstalledFlagsQry");
  test::RawConnection other(path_);
  // Takes the write lock while leaving readers alone; the query was opened before it, so the
  // execution is what runs into the lock.
  other.exec("BEGIN IMMEDIATE");
  EXPECT_EQ(failureOf([&] { clear.execute(); }),
            "The stored query 'ClrAllAlgInstalledFlagsQry' failed: database is locked.");
}

class EngineShutdown : public test::EngineTest {};

TEST_F(EngineShutdown, ClosesWhatIsStillOpenAndTheNextOpenStartsAnew) {
  const std::string path = example();
  Database db;
  db.open(path, OpenMode::ReadWrite);
  Recordset rows(db);
  rows.open("SELECT SubjectArea FROM Schema");
  QueryDef clear(db);
  clear.open("ClrAllAlgInstalledFlagsQry");
  // Not committed yet: the database is still open, so the shutdown has to take care of this
  // change.
  clear.execute();

  shutdownEngine();
  EXPECT_FALSE(isEngineRunning());
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(rows.isOpen());
  EXPECT_FALSE(clear.isOpen());
  EXPECT_EQ(failureOf([&] { rows.moveNext(); }), "The row set is not open.");
  // What succeeded before the shutdown is committed.
  EXPECT_EQ(queryText(path, "SELECT count(*) FROM Algorithm WHERE Installed AND Family = 0"), "0");

  // The objects that the shutdown closed are used again, which works because it leaves them closed
  // and not unusable.
  db.open(path, OpenMode::ReadOnly);
  EXPECT_TRUE(isEngineRunning());
  rows.open("SELECT SubjectArea FROM Schema");
  EXPECT_FALSE(rows.isEOF());
}

TEST_F(EngineShutdown, UnloadOfTheLibraryShutsARunningEngineDown) {
  Database db;
  db.open(example(), OpenMode::ReadOnly);
  // Stands in for the unload of the library while a database is still open.
  frame::VantrelApp::ExitInstance();
  EXPECT_FALSE(isEngineRunning());
  EXPECT_FALSE(db.isOpen());
}

}  // namespace
}  // namespace vantrel::database
