/*
 * Drives UpdateDbForInstalledAlgs against throw-away example databases and a folder of algorithm
 * files, then checks its result, the message boxes recorded and what the database holds. The
 * expectations pin one path through a call: compare the DB_VERSION row with a minimum for the
 * family, search the folder for .elf names, clear the family's flags if asked, then run the
 * set-flag query once for each name found. A failure gives -1 and one box, or a box and the
 * exception passed on; a version below the gate gives 0 and no box. What succeeded before a
 * failure stays, so the tests look at the flags as well as at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "database/engine/engine.h"
#include "database/export_fixture.h"
#include "frame/vantrel_app.h"
#include "vantrel.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel {
namespace {

// Every test starts with an existing, empty folder. The base class's TearDown expects the engine
// to be stopped, so a test that leaves it running has to end it itself.
class InstalledAlgs : public test::DatabaseExportTest {
 protected:
  void SetUp() override {
    DatabaseExportTest::SetUp();
    algDir_ = test::algorithmsFolder(dir_);
  }

  // A new example database with the given schema version.
  std::string withVersion(int major, int minor) {
    // The row replaces all Schema rows of the example, so DB_VERSION is the one subject area left.
    // Every call makes a new file, which lets loops start each case from unchanged flags.
    return exampleWithSchemaRows("('DB_VERSION', " + std::to_string(major) + ", " +
                                 std::to_string(minor) + ", 1, 'r')");
  }

  // The file goes below dir_, not below algDir_: a test that points algDir_ elsewhere does not
  // find it there. It is empty because the name alone decides what is flagged.
  void addFile(const std::string& name) const { dir_.write("algorithms/" + name, ""); }

  // Makes the set-flag query record the parameter it is given in the table Seen.
  static void recordSetFlagNames(const std::string& path) {
    // The replaced query inserts instead of updating, so after this call the update leaves the
    // Installed flags alone, apart from those that clearing first takes away.
    test::createDatabase(path, R"(
      CREATE TABLE Seen (Name TEXT);
      UPDATE StoredQuery SET Sql = 'INSERT INTO Seen VALUES (?1)'
        WHERE Name = 'SetAlgInstalledFlagQry';
    )");
  }

  // Reads algDir_ at the time of the call, so a test can redirect the search beforehand. The
  // window is passed because expectOneBox compares it with the owner of the box.
  int update(const std::string& path, int family, int clearFirst) {
    return UpdateDbForInstalledAlgs(path.c_str(), algDir_.c_str(), family, clearFirst, window());
  }

  // The folder handed to the export, which quotes it unchanged in its report when it cannot be
  // searched.
  std::string algDir_;
};

// The minimum differs by family: family 0 passes from 1.1, family 2 is refused at 1.0 and passes
// at 1.10, family 1 is still refused at 3.99 and passes at 4.0. A version of -1.-1 is below the
// gate too.
TEST_F(InstalledAlgs, VersionGate) {
  const struct {
    int major, minor, family;
    bool passes;
  } cases[] = {
      {1, 0, 0, false},  {1, 0, 2, false},  {1, 1, 0, true},  {1, 1, 1, false}, {1, 10, 2, true},
      {1, 10, 1, false}, {3, 99, 1, false}, {3, 99, 0, true}, {4, 0, 1, true},  {-1, -1, 0, false},
  };
  // A missing directory shows whether the search ran.
  algDir_ = dir_.file("missing");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " family " +
                 std::to_string(c.family));
    const std::string path = withVersion(c.major, c.minor);
    // A refused version and a successful update both give 0, so the result could not tell them
    // apart with a real folder. With the missing one, a passed gate ends in -1 and a box.
    EXPECT_EQ(update(path, c.family, 1), c.passes ? -1 : 0);
    EXPECT_EQ(platform_.boxes.size(), c.passes ? 1U : 0U);
    // Clearing was asked for, yet the flags are whole in the passing cases too: the search comes
    // before the clear-all query.
    EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
    platform_.boxes.clear();
  }
}

TEST_F(InstalledAlgs, NoDbVersionRowIsBelowTheGate) {
  const std::string path = exampleWithSchemaRows("('MIN_KVWIN_VERSION', 5, 0, 1, 'r')");
  EXPECT_EQ(update(path, 0, 1), 0);
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
}

// With a decimal comma, a locale-aware conversion of "1.10" stops at the point and gives 1, which
// family 2 refuses.
TEST_F(InstalledAlgs, GateReadsTheVersionWithoutTheProcessLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // 1.10 passes the gate, which a missing directory shows; read as 1 it would not.
  const std::string path = withVersion(1, 10);
  algDir_ = dir_.file("missing");
  // The result is kept and the locale put back before anything is checked, so neither the checks
  // nor later tests run under the German one.
  const int result = update(path, 2, 0);
  (void)std::setlocale(LC_ALL, "C");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(platform_.boxes.size(), 1U);
}

// The title is "Error", not the database title, as the failure is the folder's and not the
// engine's. Clearing was asked for, so the unchanged flags show that a failed search stops the
// call before its first change.
TEST_F(InstalledAlgs, MissingDirectoryIsReportedAsGivenAndChangesNothing) {
  const std::string path = example();
  algDir_ = dir_.file("no such dir");
  EXPECT_EQ(update(path, 0, 1), -1);
  expectOneBox("Unable to enumerate files in directory: \"" + algDir_ + "\"", "Error");
  EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
}

// Finding no file is a success. The call without clearing goes first, while the flags are still
// whole; the second takes away family 0's two HX files and leaves the other families' flags.
TEST_F(InstalledAlgs, EmptyDirectoryClearsTheFamilyOnlyWhenAsked) {
  const std::string path = example();
  EXPECT_EQ(update(path, 0, 0), 0);
  EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
  EXPECT_EQ(update(path, 0, 1), 0);
  EXPECT_EQ(test::installedFiles(path), "MZ10.ELF WQ5.ELF WQ6.ELF");
  EXPECT_TRUE(platform_.boxes.empty());
}

// Of the seven entries four are passed on. The ending is matched without regard to case and needs
// its point: "elf", "a.elf.bak" and "notes.txt" drop out.
TEST_F(InstalledAlgs, EveryMatchingEntryIsPassedUpperCasedAndBound) {
  const std::string path = example();
  recordSetFlagNames(path);
  for (const char* name : {"hx300.elf", "Hx100.Elf", "x'); DELETE FROM Schema; --.elf", "notes.txt",
                           "elf", "a.elf.bak"}) {
    addFile(name);
  }
  // A folder whose name matches is passed like a file: the search goes by name, not by kind.
  std::filesystem::create_directory(algDir_ + "/old.elf");
  EXPECT_EQ(update(path, 0, 1), 0);
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_EQ(test::queryText(path,
                            "SELECT group_concat(Name, ' | ') FROM "
                            "(SELECT Name FROM Seen ORDER BY Name)"),
            "HX100.ELF | HX300.ELF | OLD.ELF | X'); DELETE FROM SCHEMA; --.ELF");
  // The quote in the third file name would end a string literal if the name were pasted into the
  // SQL. Bound as a parameter it stays text, and the three Schema rows survive.
  EXPECT_EQ(test::queryText(path, "SELECT count(*) FROM Schema"), "3");
  // The clear-all query ran first.
  EXPECT_EQ(test::installedFiles(path), "MZ10.ELF WQ5.ELF WQ6.ELF");
}

// Both files are found by both calls, but a name is flagged just for the family asked for: the
// first call sets HX300.ELF and passes over mz20.elf, the second sets MZ20.ELF. A name without a
// row in the family is no error.
TEST_F(InstalledAlgs, FlagsTheInstalledFilesOfTheFamily) {
  const std::string path = example();
  addFile("hx300.elf");
  addFile("mz20.elf");
  EXPECT_EQ(update(path, 0, 1), 0);
  EXPECT_EQ(test::installedFiles(path), "HX300.ELF MZ10.ELF WQ5.ELF WQ6.ELF");
  EXPECT_EQ(update(path, 1, 0), 0);
  EXPECT_EQ(test::installedFiles(path), "HX300.ELF MZ10.ELF MZ20.ELF WQ5.ELF WQ6.ELF");
  EXPECT_TRUE(platform_.boxes.empty());
}

// Family 7 gets past the version gate and the search, and fails when a stored query with an empty
// name is looked up. The file gives the run without clearing a name to flag, so both values of
// clearFirst reach that point.
TEST_F(InstalledAlgs, FamilyOutsideTheTableFailsAfterTheSearch) {
  const std::string path = example();
  addFile("hx300.elf");
  for (const int clearFirst : {0, 1}) {
    EXPECT_EQ(update(path, 7, clearFirst), -1);
    expectOneBox(daoReport(engineSays("The stored query '' is not in the database '" + path + "'.",
                                      "The collection holds no item named ''."),
                           path),
                 kDatabaseTitle);
    platform_.boxes.clear();
  }
  EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
}

// The flags are zeroed before the trigger exists, so that step is not counted as a call. The
// search may give the names in any order, which is why the checks count rows and do not name them.
TEST_F(InstalledAlgs, FailureOnTheThirdNameKeepsTheFlagsBeforeIt) {
  const std::string path = example();
  test::createDatabase(path, R"(
    UPDATE Algorithm SET Installed = 0;
    INSERT INTO Algorithm VALUES ('A.ELF', 0, 1, 0, 0), ('B.ELF', 0, 1, 0, 0),
      ('C.ELF', 0, 1, 0, 0), ('D.ELF', 0, 1, 0, 0), ('E.ELF', 0, 1, 0, 0);
    CREATE TABLE Calls (n INTEGER);
    INSERT INTO Calls VALUES (0);
    CREATE TRIGGER RefuseThird BEFORE UPDATE OF Installed ON Algorithm BEGIN
      UPDATE Calls SET n = n + 1;
      SELECT RAISE(ABORT, 'the third name is refused') WHERE (SELECT n FROM Calls) = 3;
    END;
  )");
  for (const char* name : {"a.elf", "b.elf", "c.elf", "d.elf", "e.elf"}) addFile(name);
  EXPECT_EQ(update(path, 0, 0), -1);
  expectOneBox(daoReport(engineSays("The stored query 'SetAlgInstalledFlagQry' failed: the third "
                                    "name is refused.",
                                    "The query 'SetAlgInstalledFlagQry' failed: the third name is "
                                    "refused"),
                         path),
               kDatabaseTitle);
  EXPECT_EQ(test::queryText(path, "SELECT count(*) FROM Algorithm WHERE Installed"), "2");
  // The third call raised the count to 3, but ABORT undoes the whole failing statement, its
  // trigger's work included, so 2 remains.
  EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), "2");
}

// What SQLite alone would run (a parameter bound as null, rows selected by an execution) fails
// as on Jet, each engine naming the case; nothing changes.
TEST_F(InstalledAlgs, BothEnginesRefuseWhatJetRefuses) {
  // Without a file to find, the set-flag query would not run and its cases would not fail.
  addFile("hx300.elf");
  const struct {
    const char* query;  // the stored query replaced
    const char* sql;
    const char* says;  // what both engines' descriptions hold
  } cases[] = {
      {"SetAlgInstalledFlagQry",
       "UPDATE Algorithm SET Installed = 1 WHERE Family = ?2 AND FileName = ?1",
       "has no value for its parameter '?2'"},
      {"SetAlgInstalledFlagQry",
       "UPDATE Algorithm SET Installed = 1 WHERE FileName = :name AND Family = :family",
       "has no value for its parameter 'family'"},
      {"ClrAllAlgInstalledFlagsQry", "UPDATE Algorithm SET Installed = 0 WHERE Family = ?1",
       "has no value for its parameter '?1'"},
      {"ClrAllAlgInstalledFlagsQry", "SELECT * FROM Algorithm",
       "selects rows; only an action query can be executed"},
      {"SetAlgInstalledFlagQry", "SELECT FileName FROM Algorithm WHERE FileName = ?1",
       "selects rows; only an action query can be executed"},
      {"KVQ_HighestSysVerHX", "SELECT ?1 AS MinSysVer", "has no value for its parameter '?1'"},
      {"ClrAllAlgInstalledFlagsQry", "UPDATE Nowhere SET Installed = 0", "no such table: Nowhere"},
      {"SetAlgInstalledFlagQry", "UPDATE Algorithm SET Installed = 1; DELETE FROM Algorithm",
       "holds more than one statement"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const std::string path = withVersion(8, 129);
    // The case's SQL is pasted between single quotes, so it must not hold any itself.
    test::createDatabase(path, std::string("UPDATE StoredQuery SET Sql = '") + c.sql +
                                   "' WHERE Name = '" + c.query + "';");
    // The KVQ_ query is read by GetAlgMinSysVer, the others are run by the update. The buffer is
    // filled beforehand so that the empty text shows the export wrote to it although it failed.
    if (std::string(c.query).rfind("KVQ_", 0) == 0) {
      char version[16] = "untouched";
      EXPECT_EQ(GetAlgMinSysVer(path.c_str(), version, sizeof version, 0, window()), -1);
      EXPECT_STREQ(version, "");
    } else {
      // Clearing first only where the clear-all query is the one that fails.
      const bool clearAll = std::string(c.query).rfind("ClrAll", 0) == 0;
      // In a set-flag case, clearing first would succeed and stay, and the check of the unchanged
      // flags below would fail.
      EXPECT_EQ(update(path, 0, clearAll ? 1 : 0), -1);
    }
    ASSERT_EQ(platform_.boxes.size(), 1U);
    // The engines wrap the reason in different sentences, so just the shared part is looked for.
    EXPECT_NE(platform_.boxes[0].text.find(c.says), std::string::npos) << platform_.boxes[0].text;
    EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
    platform_.boxes.clear();
  }
}

// One execution that changes several rows and fails on the third: the rows before it are
// taken back too, though the statement alone keeps them (as Jet does without a transaction).
TEST_F(InstalledAlgs, ExecutionFailingHalfWayLeavesNoneOfItsRows) {
  // One file gives one execution, and that execution updates all four rows with a five-character
  // name, whatever the file is called. RAISE(FAIL) stops the statement but keeps the rows already
  // changed, unlike ABORT, so a count of 0 means the engine took them back.
  const std::string path = withVersion(8, 129);
  test::createDatabase(path, R"(
    INSERT INTO Algorithm VALUES ('A.ELF', 0, 1, 0, 0), ('B.ELF', 0, 1, 0, 0),
      ('C.ELF', 0, 1, 0, 0), ('D.ELF', 0, 1, 0, 0);
    CREATE TABLE Calls (n INTEGER);
    INSERT INTO Calls VALUES (0);
    UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 WHERE Family = 0 AND
      length(FileName) = 5 AND ?1 IS NOT NULL' WHERE Name = 'SetAlgInstalledFlagQry';
    CREATE TRIGGER RefuseThird BEFORE UPDATE OF Installed ON Algorithm WHEN NEW.Installed BEGIN
      UPDATE Calls SET n = n + 1;
      SELECT RAISE(FAIL, 'the third row is refused') WHERE (SELECT n FROM Calls) = 3;
    END;
  )");
  addFile("a.elf");
  EXPECT_EQ(update(path, 0, 0), -1);
  EXPECT_EQ(platform_.boxes.size(), 1U);
  EXPECT_EQ(test::queryText(path,
                            "SELECT count(*) FROM Algorithm WHERE Installed AND "
                            "length(FileName) = 5"),
            "0");
  // The trigger's own counting belongs to the same execution and goes with it.
  EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), "0");
  EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
}

// A failure that ends the whole transaction: what succeeded before it stays all the same.
TEST_F(InstalledAlgs, FailureThatEndsTheTransactionKeepsWhatSucceededBeforeIt) {
  for (const char* name : {"a.elf", "b.elf", "c.elf", "d.elf", "e.elf"}) addFile(name);
  // One way rolls back from inside the trigger. The other breaks a NOT NULL constraint there, and
  // SQLite applies the outer statement's OR ROLLBACK to it. Both refusals are written as a SELECT
  // so that the same WHERE can be appended to pick the refused call.
  const struct {
    const char* how;
    const char* setFlag;  // the set-flag query
    const char* refusal;  // in the trigger, when the call is the refused one
    std::string sqliteSays, jetSays;
  } ways[] = {
      {"RAISE(ROLLBACK)", "UPDATE Algorithm SET Installed = 1 WHERE Family = 0 AND FileName = ?1",
       "SELECT RAISE(ROLLBACK, 'refused')", "refused.", "refused"},
      {"OR ROLLBACK",
       "UPDATE OR ROLLBACK Algorithm SET Installed = 1 WHERE Family = 0 AND FileName = ?1",
       "INSERT INTO Refused SELECT NULL", "NOT NULL constraint failed: Refused.x.",
       "NOT NULL constraint failed: Refused.x"},
  };
  for (const auto& way : ways) {
    for (const int refused : {1, 3}) {
      for (const int clearFirst : {0, 1}) {
        SCOPED_TRACE(std::string(way.how) + ", call " + std::to_string(refused) + " refused, " +
                     (clearFirst != 0 ? "clear first" : "no clear"));
        const std::string path = withVersion(8, 129);
        // The trigger fires just when Installed is set to a true value, so the clear-all query
        // neither counts as a call nor is refused.
        test::createDatabase(path, std::string(R"(
          INSERT INTO Algorithm VALUES ('A.ELF', 0, 1, 0, 0), ('B.ELF', 0, 1, 0, 0),
            ('C.ELF', 0, 1, 0, 0), ('D.ELF', 0, 1, 0, 0), ('E.ELF', 0, 1, 0, 0);
          CREATE TABLE Calls (n INTEGER);
          INSERT INTO Calls VALUES (0);
          CREATE TABLE Refused (x NOT NULL);
          UPDATE StoredQuery SET Sql = ')") +
                                       way.setFlag + R"(' WHERE Name = 'SetAlgInstalledFlagQry';
          CREATE TRIGGER Refuse BEFORE UPDATE OF Installed ON Algorithm WHEN NEW.Installed BEGIN
            UPDATE Calls SET n = n + 1;
            )" + way.refusal + " WHERE (SELECT n FROM Calls) = " +
                                       std::to_string(refused) + R"(;
          END;
        )");
        EXPECT_EQ(update(path, 0, clearFirst), -1);
        const std::string said = engineSays(way.sqliteSays, way.jetSays);
        expectOneBox(daoReport(engineSays("The stored query 'SetAlgInstalledFlagQry' failed: ",
                                          "The query 'SetAlgInstalledFlagQry' failed: ") +
                                   said,
                               path),
                     kDatabaseTitle);
        platform_.boxes.clear();
        // With call 3 refused, two names stay flagged and the count is 2, as the third increment
        // is rolled back; with call 1 refused, both are 0.
        const int before = refused - 1;
        EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), std::to_string(before));
        EXPECT_EQ(test::queryText(path,
                                  "SELECT count(*) FROM Algorithm WHERE Family = 0 AND "
                                  "Installed AND length(FileName) = 5"),
                  std::to_string(before));
        // HX100.ELF and HX220.ELF were set: the clear-all query stays too.
        EXPECT_EQ(test::queryText(path,
                                  "SELECT count(*) FROM Algorithm WHERE Installed AND "
                                  "FileName LIKE 'HX%'"),
                  clearFirst != 0 ? "0" : "2");
      }
    }
  }
}

// A failure that ends the whole transaction, with a set-flag query that reads the count of
// changes the connection made: what stays is what the executions leave each committed on
// its own from the open on, not what running them again after the failure would add.
TEST_F(InstalledAlgs, AfterTheTransactionEndedWhatStaysIsWhatEachCommittedOnItsOwnLeaves) {
  for (const char* name : {"a.elf", "b.elf", "c.elf", "d.elf", "e.elf"}) addFile(name);
  const std::string path = withVersion(8, 129);
  // total_changes() runs on through a rollback, so executions repeated on the same connection
  // after the failure would store higher numbers than the first time. MinSysMinor keeps the number
  // each name saw.
  test::createDatabase(path, R"(
    INSERT INTO Algorithm VALUES ('A.ELF', 0, 1, 0, 0), ('B.ELF', 0, 1, 0, 0),
      ('C.ELF', 0, 1, 0, 0), ('D.ELF', 0, 1, 0, 0), ('E.ELF', 0, 1, 0, 0);
    CREATE TABLE Calls (n INTEGER);
    INSERT INTO Calls VALUES (0);
    UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1,
      MinSysMinor = total_changes() WHERE Family = 0 AND FileName = ?1'
      WHERE Name = 'SetAlgInstalledFlagQry';
    CREATE TRIGGER RefuseThird BEFORE UPDATE OF Installed ON Algorithm WHEN NEW.Installed BEGIN
      UPDATE Calls SET n = n + 1;
      SELECT RAISE(ROLLBACK, 'refused') WHERE (SELECT n FROM Calls) = 3;
    END;
  )");
  EXPECT_EQ(update(path, 0, 1), -1);
  expectOneBox(daoReport(engineSays("The stored query 'SetAlgInstalledFlagQry' failed: refused.",
                                    "The query 'SetAlgInstalledFlagQry' failed: refused"),
                         path),
               kDatabaseTitle);
  // The clear-all query changed the family's eight rows; each name then its row and the
  // trigger's count.
  EXPECT_EQ(test::queryText(path,
                            "SELECT group_concat(MinSysMinor, ' ') FROM (SELECT MinSysMinor FROM "
                            "Algorithm WHERE Installed AND Family = 0 ORDER BY MinSysMinor)"),
            "8 10");
  EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), "2");
}

// A trigger that ends the transaction at random: each call ends as the executions each
// committed on its own end, the clear-all query and the names before the failure kept.
TEST_F(InstalledAlgs, RandomRollbacksKeepWhatSucceededBeforeThem) {
  for (int i = 0; i < 12; ++i) addFile("r" + std::to_string(i) + ".elf");
  const std::string refused =
      engineSays("The stored query 'SetAlgInstalledFlagQry' failed: refused.",
                 "The query 'SetAlgInstalledFlagQry' failed: refused");
  // A name is refused with a chance of one in six, so all twelve pass in about 11% of the runs.
  // That not one of twelve runs fails is next to impossible, which lets the test demand a failure
  // at the end.
  int failed = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string path = withVersion(8, 129);
    test::createDatabase(path, R"(
      WITH RECURSIVE i(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM i WHERE n < 11)
        INSERT INTO Algorithm SELECT 'R' || n || '.ELF', 0, 1, 0, 0 FROM i;
      CREATE TABLE SetBy (Name TEXT);
      CREATE TRIGGER RefuseAtRandom BEFORE UPDATE OF Installed ON Algorithm WHEN NEW.Installed
      BEGIN
        INSERT INTO SetBy VALUES (NEW.FileName);
        SELECT RAISE(ROLLBACK, 'refused') WHERE abs(random() % 6) = 0;
      END;
    )");
    const int result = update(path, 0, 1);
    if (result == 0) {
      EXPECT_TRUE(platform_.boxes.empty());
      EXPECT_EQ(test::queryText(path, "SELECT count(*) FROM SetBy"), "12");
    } else {
      ++failed;
      EXPECT_EQ(result, -1);
      expectOneBox(daoReport(refused, path), kDatabaseTitle);
    }
    EXPECT_EQ(test::queryText(path,
                              "SELECT count(*) FROM Algorithm WHERE Installed AND Family = 0 "
                              "AND FileName LIKE 'HX%'"),
              "0");
    // SetBy is written by the same execution that sets the flag, so a refused name loses both. The
    // two lists must therefore agree wherever the failure fell, also when the first name was
    // refused and both are empty.
    EXPECT_EQ(test::queryText(path,
                              "SELECT group_concat(FileName) FROM (SELECT FileName FROM Algorithm "
                              "WHERE Installed AND Family = 0 ORDER BY FileName)"),
              test::queryText(path,
                              "SELECT group_concat(Name) FROM (SELECT Name FROM SetBy ORDER BY "
                              "Name)"));
    platform_.boxes.clear();
  }
  EXPECT_GT(failed, 0);
}

// A name in the system code page (1252 under Wine) finds its row, which the database holds
// in UTF-8.
TEST_F(InstalledAlgs, NamesBeyondAsciiFindTheirRows) {
#ifdef _WIN32
  // The literal is split because a hex escape takes in every hex digit that follows, and the 1
  // would become part of it.
  const std::string name =
      "\xC4"
      "1.elf";
#else
  const std::string name =
      "\xC3\x84"
      "1.elf";
#endif
  // Written straight into the folder; the temporary stream closes the file at the end of the
  // statement, before the search.
  std::ofstream(algDir_ + "/" + name).put('x');
  const std::string path = withVersion(8, 129);
  test::createDatabase(path,
                       "INSERT INTO Algorithm VALUES ('\xC3\x84"
                       "1.ELF', 0, 1, 0, 0);");
  EXPECT_EQ(update(path, 0, 0), 0);
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_EQ(test::queryText(path,
                            "SELECT Installed FROM Algorithm WHERE FileName = '\xC3\x84"
                            "1.ELF'"),
            "1");
}

#ifdef _WIN32
// The search gives names in the system code page without best fit: a character the code page
// lacks becomes '?' and the name flags no row, where a look-alike (CAFE for café) would flag
// another file's. Run under the code pages 1252, 1251 and 932.
TEST_F(InstalledAlgs, NamesTheCodePageLacksFlagNoLookAlike) {
  const struct {
    unsigned codePage;
    const char* seen;  // the names passed, in UTF-8 as the database holds them, sorted
  } cases[] = {
      {1252, "?.ELF | ????????.ELF | CAF\xC3\x89.ELF | \xC5\xB8.ELF"},
      {1251,
       "?.ELF | ?.ELF | CAF?.ELF | "
       "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\xA8\xD0\x98\xD0\x92\xD0\x9A\xD0\x90.ELF"},
      {932,
       "?.ELF | CAF?.ELF | \xD0\x9F\xD0\xA0\xD0\x9E\xD0\xA8\xD0\x98\xD0\x92\xD0\x9A\xD0\x90.ELF | "
       "\xEF\xBC\xA6.ELF"},
  };
  // The runs made for a code page say which; elsewhere the host's locale may hold neither
  // the code page nor the names.
  const char* asked = std::getenv("VANTREL_EXPECT_CODE_PAGE");
  // Where a code page is asked for, a different one is a failure and not a reason to skip, so such
  // a run cannot pass without testing anything.
  if (asked != nullptr) {
    ASSERT_EQ(std::to_string(GetACP()), asked);
  }
  const auto* expected = std::find_if(std::begin(cases), std::end(cases),
                                      [](const auto& c) { return c.codePage == GetACP(); });
  if (expected == std::end(cases)) GTEST_SKIP() << "code page " << GetACP();
  // Widens character by character, which fits a folder path in ASCII.
  const std::wstring folder(algDir_.begin(), algDir_.end());
  for (const wchar_t* name : {L"caf\u00e9.elf", L"\uff46.elf", L"\u00ff.elf",
                              L"\u043f\u0440\u043e\u0448\u0438\u0432\u043a\u0430.elf"}) {
    // The wide call creates the names exactly as written, whatever the code page; a narrow one
    // could not express those the code page lacks.
    const HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && asked == nullptr) GTEST_SKIP() << "no such names here";
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(file);
  }
  const std::string path = example();
  recordSetFlagNames(path);
  EXPECT_EQ(update(path, 0, 0), 0);
  EXPECT_EQ(test::queryText(path,
                            "SELECT group_concat(Name, ' | ') FROM "
                            "(SELECT Name FROM Seen ORDER BY Name)"),
            expected->seen);
}
#endif

// An unreadable version is a failure with -1, unlike a version that is too low, which gives 0. The
// check for a single box shows that the update adds no report of its own.
TEST_F(InstalledAlgs, FailingVersionQueryShowsOnlyItsOwnReport) {
  const std::string missing = dir_.file("missing.db");
  EXPECT_EQ(update(missing, 0, 1), -1);
  expectOneBox(
      daoReport("Cannot open the database '" + missing + "': unable to open database file.",
                missing),
      kDatabaseTitle);
}

TEST_F(InstalledAlgs, MemoryExhaustionIsReportedWithAFullStop) {
  const std::string path = example();
  // Only statements that begin with UPDATE fail, so the version is still read. The folder is
  // empty, so clearing has to be asked for to have such a statement run at all.
  const test::ScopedStatementFault fault([](const std::string& sql) {
    if (sql.rfind("UPDATE", 0) == 0) throw std::bad_alloc();
  });
  EXPECT_EQ(update(path, 0, 1), -1);
  expectOneBox(memoryReport(path, true), kDatabaseTitle);
}

TEST_F(InstalledAlgs, OtherFailuresCloseTheDatabaseAndLeaveTheEngineRunning) {
  const std::string path = example();
  addFile("hx300.elf");
  {
    // Matches the set-flag query and lets the clear-all query through. The block ends the fault
    // before the database is looked at again.
    const test::ScopedStatementFault fault([](const std::string& sql) {
      if (sql.find("Installed = 1") != std::string::npos) throw std::runtime_error("injected");
    });
    // The exception reaches the caller although the box has been shown: the export reports it and
    // passes it on.
    EXPECT_THROW(update(path, 0, 1), std::runtime_error);
  }
  expectOneBox(unknownReport(path), kDatabaseTitle);
  EXPECT_EQ(database::openDatabaseCount(), 0U);
  EXPECT_TRUE(database::isEngineRunning());
  // The clear-all query ran before the failure, and stays.
  EXPECT_EQ(test::installedFiles(path), "MZ10.ELF WQ5.ELF WQ6.ELF");
  // Stops the engine that the exception left running, as TearDown requires.
  frame::VantrelApp::ExitInstance();
  EXPECT_FALSE(database::isEngineRunning());
}

}  // namespace
}  // namespace vantrel
