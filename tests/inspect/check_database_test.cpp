/*
 * Runs inspect::checkDatabase on example databases, most of them first damaged with SQL, and
 * compares the findings by severity, place and a piece of their text. Two tables drive the
 * parameterized tests: kBroken for faults in the schema, its rows and the stored queries, kRunTime
 * for faults that show once the update is tried. Several tests also compare the file's bytes
 * before and after, since the check must leave the file as it found it. Where a test rests on
 * SQLite's journals, logs or trial update, it skips or expects something else when the fixture's
 * engine is Jet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "inspect/check_database.h"
#include "inspect/write_access.h"
#include "read_only.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"

namespace vantrel {
namespace {

using inspect::Finding;
using inspect::Severity;

// Gives the suite its own name and is the base of the parameterized fixtures below, which get
// example() and dir_ through it.
class CheckDatabaseTest : public test::EngineTest {};

// Streamed into failing expectations, so that the log shows what the check did report and not just
// that a finding was absent.
std::string listed(const inspect::Findings& findings) {
  std::string text;
  for (const Finding& f : findings.all()) {
    text += std::string(inspect::severityName(f.severity)) + ": " + f.where + ": " + f.what + "\n";
  }
  return text;
}

// Severity and place must match exactly, while the last argument may be any part of the finding's
// text, so a case quotes just the words that matter to it.
bool has(const inspect::Findings& findings, Severity severity, const std::string& where,
         const std::string& what) {
  const auto& all = findings.all();
  return std::any_of(all.begin(), all.end(), [&](const Finding& f) {
    return f.severity == severity && f.where == where && f.what.find(what) != std::string::npos;
  });
}

// The fix of the first finding at where; empty without one.
std::string fixAt(const inspect::Findings& findings, const std::string& where) {
  for (const Finding& f : findings.all()) {
    if (f.where == where) return f.fix;
  }
  return {};
}

// Binary mode keeps line ends from being translated on Windows, so equal strings mean equal files.
// A file that does not open gives an empty string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool onJet() { return test::fixtureEngine() == test::FixtureEngine::Jet; }

// GoogleTest takes only letters, digits and underscores in a parameterized test's name, so "no
// Schema table" becomes "no_Schema_table". Two names of one table that differ only in spaces or
// punctuation would collide.
std::string testName(std::string name) {
  // The cast is needed because isalnum is undefined for a negative char other than EOF.
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return name;
}

TEST_F(CheckDatabaseTest, ExampleDatabaseIsClean) {
  const inspect::DatabaseCheck check = inspect::checkDatabase(example(), {0, 1, 2});
  EXPECT_TRUE(check.opened);
  // Notes are expected on a clean database; clean means no error and no warning.
  EXPECT_EQ(check.findings.count(Severity::Error), 0) << listed(check.findings);
  EXPECT_EQ(check.findings.count(Severity::Warning), 0) << listed(check.findings);
  // What the exports give for it now, and the gate they pass.
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 0, stored query \"KVQ_HighestSysVerHX\"",
                  "GetAlgMinSysVer gives \"2.10\" now"));
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 1",
                  "update-algs passes its version gate: it reads the schema version 8.129, at or "
                  "above 4.0"));
  EXPECT_TRUE(has(check.findings, Severity::Note, "Schema row DB_VERSION, BuildType",
                  "up to 7 characters of BuildType and a terminating zero: the host must give 8 "
                  "bytes"));
  // The trial update runs on SQLite files alone, so the engine decides which of the two notes must
  // be there.
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 2",
                  onJet() ? "update-algs is not tried on a Jet file"
                          : "update-algs --clear, tried on a private copy, succeeds with the 7 "
                            "file names ending in .elf that the database holds"));
}

// One fault and the finding it must give. The last three fields go to has(): severity and where
// are compared whole, what is a fragment.
struct BrokenCase {
  const char* name;
  const char* sql;  // one statement on a copy of the example
  Severity severity;
  const char* where;
  const char* what;
};

// Shared by the cases that spoil this one query. It is compared whole, so it must match the
// finding's place to the last character.
constexpr const char* kHx = "family 0, stored query \"KVQ_HighestSysVerHX\"";

// Some rows are near neighbours that must be told apart. Without a MinSysVer field the export
// fails at once if the query gives a row; with WHERE 0 added it gives none, and the finding says
// that it fails once there is one. Likewise, a clear-all query may be wrong because it changes the
// schema or because it only reads. The second DB_VERSION row says 8.130 beside the example's
// 8.129, and as both can be read this is a warning, not an error.
const BrokenCase kBroken[] = {
    {"no Schema table", "DROP TABLE Schema", Severity::Error, "table Schema",
     "cannot be read by the version queries"},
    {"no rows in Schema", "DELETE FROM Schema", Severity::Error, "table Schema", "holds no rows"},
    {"no DB_VERSION row", "DELETE FROM Schema WHERE SubjectArea = 'DB_VERSION'", Severity::Error,
     "Schema row DB_VERSION", "is missing: the version queries give the schema version -1.-1"},
    {"no MIN_KVWIN_VERSION row", "DELETE FROM Schema WHERE SubjectArea = 'MIN_KVWIN_VERSION'",
     Severity::Error, "Schema row MIN_KVWIN_VERSION", "is missing"},
    {"two DB_VERSION rows", "INSERT INTO Schema VALUES ('DB_VERSION', 8, 130, 1043, 'Release')",
     Severity::Warning, "Schema row DB_VERSION",
     "appears 2 times with different numbers: the last one read, 8.130, wins"},
    {"a version number that is text",
     "UPDATE Schema SET MinorVersion = 'two' WHERE SubjectArea = 'MIN_KVWIN_VERSION'",
     Severity::Error, "Schema row MIN_KVWIN_VERSION, MinorVersion",
     "is the text \"two\", not an integer: the exports read it as 0"},
    {"no build number", "UPDATE Schema SET BuildVersion = NULL WHERE SubjectArea = 'DB_VERSION'",
     Severity::Error, "Schema row DB_VERSION, BuildVersion",
     "is null: at version 8.129 GetDbVersionNumbersV2 reads the build number"},
    {"no build type", "UPDATE Schema SET BuildType = NULL WHERE SubjectArea = 'DB_VERSION'",
     Severity::Error, "Schema row DB_VERSION, BuildType", "is null"},
    {"no BuildType column", "ALTER TABLE Schema DROP COLUMN BuildType", Severity::Error,
     "table Schema", "cannot be read by the build query"},
    {"a version below the gate",
     "UPDATE Schema SET MajorVersion = 3 WHERE SubjectArea = 'DB_VERSION'", Severity::Warning,
     "family 1", "update-algs changes nothing: it reads the schema version 3.129, below 4.0"},
    {"a missing stored query", "DELETE FROM StoredQuery WHERE Name = 'KVQ_HighestSysVerMZ'",
     Severity::Error, "family 1, stored query \"KVQ_HighestSysVerMZ\"", "fails: "},
    {"a query that does not prepare",
     "UPDATE StoredQuery SET Sql = 'UPDATE NoSuchTable SET Installed = 0' "
     "WHERE Name = 'ClrAllAlgInstalledFlagsQry'",
     Severity::Error, "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"", "fails: "},
    {"no MinSysVer field",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS Version FROM Algorithm' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "has no field MinSysVer (its fields: Version)"},
    {"no MinSysVer field and no rows",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS Version FROM Algorithm WHERE 0' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "GetAlgMinSysVer fails once it gives a row"},
    {"a highest-version query that changes rows",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "is not a row source (it changes rows)"},
    {"a highest-version query with a parameter",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS MinSysVer FROM Algorithm "
     "WHERE Family = ?1' WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "takes 1 parameter, which GetAlgMinSysVer does not set"},
    {"a clear-all query with a parameter",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 0 WHERE Family = ?1' "
     "WHERE Name = 'ClrAllAlgInstalledFlagsQry'",
     Severity::Error, "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"",
     "takes 1 parameter, which update-algs --clear does not set"},
    {"a clear-all query that changes the schema",
     "UPDATE StoredQuery SET Sql = 'DROP TABLE Algorithm' WHERE Name = "
     "'ClrAllAlgInstalledFlagsMZQry'",
     Severity::Error, "family 1, stored query \"ClrAllAlgInstalledFlagsMZQry\"",
     "does not change rows (it changes the schema)"},
    {"a clear-all query that only reads",
     "UPDATE StoredQuery SET Sql = 'SELECT 0' WHERE Name = 'ClrAllAlgInstalledFlagsWQQry'",
     Severity::Error, "family 2, stored query \"ClrAllAlgInstalledFlagsWQQry\"",
     "does not change rows (it only reads rows)"},
    {"a set-flag query without a parameter",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 WHERE Family = 0' "
     "WHERE Name = 'SetAlgInstalledFlagQry'",
     Severity::Error, "family 0, stored query \"SetAlgInstalledFlagQry\"",
     "takes 0 parameters, but update-algs sets exactly one"},
    {"a set-flag query with two parameters",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 "
     "WHERE FileName = ?1 OR FileName = ?2' WHERE Name = 'SetAlgInstalledFlagWQQry'",
     Severity::Error, "family 2, stored query \"SetAlgInstalledFlagWQQry\"", "takes 2 parameters"},
    {"a query that attaches another database",
     "UPDATE StoredQuery SET Sql = 'ATTACH ''other.db'' AS other' "
     "WHERE Name = 'SetAlgInstalledFlagMZQry'",
     Severity::Error, "family 1, stored query \"SetAlgInstalledFlagMZQry\"",
     "reaches outside the database"},
    {"a query of two statements",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 0 WHERE Family = 2; "
     "DELETE FROM Algorithm' WHERE Name = 'ClrAllAlgInstalledFlagsWQQry'",
     Severity::Error, "family 2, stored query \"ClrAllAlgInstalledFlagsWQQry\"", "fails: "},
};

// Adds the case to the common fixture, so that each row of kBroken runs as a test of its own.
class BrokenCopy : public CheckDatabaseTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCopy, GivesItsFinding) {
  const BrokenCase& broken = GetParam();
  const std::string path = example();
  // Despite its name, the call runs the case's SQL on the file that example() has just made, so
  // the damage is the only difference from the database that ExampleDatabaseIsClean checks.
  test::createDatabase(path, broken.sql);
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  // None of these faults keeps the file from opening: bad content is told through findings, and
  // opened stays true.
  EXPECT_TRUE(check.opened);
  EXPECT_TRUE(has(check.findings, broken.severity, broken.where, broken.what))
      << listed(check.findings);
  // An error makes the check fail; a warning alone does not.
  EXPECT_EQ(check.findings.count(Severity::Error) > 0, broken.severity == Severity::Error)
      << listed(check.findings);
  // Covers the findings that the row does not name as well: an error or a warning must say how to
  // mend it, while a note may leave the fix empty.
  for (const Finding& f : check.findings.all()) {
    if (f.severity != Severity::Note) {
      EXPECT_FALSE(f.fix.empty()) << f.where << ": " << f.what;
    }
  }
}

// The lambda names each test after its row instead of its index, so a failure reads
// Faults/BrokenCopy.GivesItsFinding/no_Schema_table.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenCopy, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& param) {
                           return testName(param.param.name);
                         });

// Failures that only running the update shows. SQLite files get the update tried on a
// private copy; on a Jet file the check says it was not tried.
struct RunTimeCase {
  const char* name;
  // Must leave the stored queries able to prepare; otherwise the fault would show before the
  // update is tried, as it does in kBroken.
  const char* sql;
  const char* where;
  const char* what;
  // A fragment of the fix that belongs to the first finding at where, looked up through fixAt.
  const char* fix;
};

// The rows fail at different steps of the update. Frozen fires on any UPDATE of Algorithm, so the
// clearing query already fails. NoInstalling fires only when Installed becomes 1, so clearing
// passes and setting a flag fails, and its ROLLBACK ends the whole transaction instead of just the
// statement. The abs() row takes the smallest 64-bit integer, -9223372036854775808, whose positive
// counterpart does not fit, and SQLite raises an integer overflow when it evaluates the call.
const RunTimeCase kRunTime[] = {
    {"a trigger that aborts",
     "CREATE TRIGGER Frozen BEFORE UPDATE ON Algorithm BEGIN "
     "SELECT RAISE(ABORT, 'flags are frozen'); END",
     "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"",
     "fails when update-algs --clear runs it (tried on a private copy): a trigger raises "
     "\"flags are frozen\"",
     "mend or drop the trigger"},
    {"a trigger that rolls back",
     "CREATE TRIGGER NoInstalling BEFORE UPDATE ON Algorithm WHEN NEW.Installed = 1 BEGIN "
     "SELECT RAISE(ROLLBACK, 'no installing'); END",
     "family 1, stored query \"SetAlgInstalledFlagMZQry\"",
     "fails when update-algs sets the flag of \"MZ10.ELF\" (tried on a private copy): a trigger "
     "raises \"no installing\"",
     "mend or drop the trigger"},
    {"a NOT NULL violation",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1, MinSysMajor = NULL "
     "WHERE Family = 2 AND FileName = ?1' WHERE Name = 'SetAlgInstalledFlagWQQry'",
     "family 2, stored query \"SetAlgInstalledFlagWQQry\"",
     "fails when update-algs sets the flag of \"WQ5.ELF\" (tried on a private copy): NOT NULL "
     "constraint failed: Algorithm.MinSysMajor",
     "constraints accept"},
    {"an error at run time",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = abs(-9223372036854775807 "
     "- 1) WHERE Family = 0' WHERE Name = 'ClrAllAlgInstalledFlagsQry'",
     "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"",
     "fails when update-algs --clear runs it (tried on a private copy): integer overflow",
     "runs to its end"},
};

class RunTimeFailure : public CheckDatabaseTest, public testing::WithParamInterface<RunTimeCase> {};

TEST_P(RunTimeFailure, IsAnErrorWithTheEnginesText) {
  const RunTimeCase& failing = GetParam();
  const std::string path = example();
  test::createDatabase(path, failing.sql);
  // Read after the damage is done, so that the comparison covers the check alone.
  const std::string before = bytesOf(path);
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  // The update must run on the copy only, and a failure partway through it must leave no trace in
  // the file either.
  EXPECT_EQ(bytesOf(path), before);
  if (onJet()) {
    // Without a trial these faults stay unseen, so on Jet the check must report no error and say
    // that the update was not tried.
    EXPECT_EQ(check.findings.count(Severity::Error), 0) << listed(check.findings);
    EXPECT_TRUE(
        has(check.findings, Severity::Note, "family 0", "update-algs is not tried on a Jet file"));
    return;
  }
  EXPECT_TRUE(has(check.findings, Severity::Error, failing.where, failing.what))
      << listed(check.findings);
  // Only the first finding at that place counts, so an earlier one there with another fix would
  // fail this line.
  EXPECT_NE(fixAt(check.findings, failing.where).find(failing.fix), std::string::npos)
      << fixAt(check.findings, failing.where);
}

INSTANTIATE_TEST_SUITE_P(Update, RunTimeFailure, testing::ValuesIn(kRunTime),
                         [](const testing::TestParamInfo<RunTimeCase>& param) {
                           return testName(param.param.name);
                         });

// The trial's names are capped, and the note says how many the database holds.
TEST_F(CheckDatabaseTest, TheUpdateIsTriedWithAThousandNamesAtMost) {
  if (onJet()) GTEST_SKIP() << "the update is tried on SQLite files";
  const std::string path = example();
  // The recursion counts from 1 to 1001 and adds a1.elf to a1001.elf. With the 7 names that the
  // example holds this makes 1008, which is 8 over the cap of 1000.
  test::createDatabase(path,
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 1001) INSERT INTO Algorithm SELECT 'a' || i || '.elf', 2, 1, "
                       "1, 0 FROM n;");
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {2});
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 2",
                  "succeeds with the first 1000 of the 1008 file names ending in .elf"))
      << listed(check.findings);
}

TEST_F(CheckDatabaseTest, AHotJournalIsAFindingAndTheFileAndJournalKeepEveryByte) {
  if (onJet()) GTEST_SKIP() << "journals are SQLite's";
  // Gives a database with a rollback journal beside it, the state in which a writer that died
  // inside a transaction leaves its files.
  const std::string path = test::leftByADeadWriter(
      test::createExampleDatabase(dir_.file("writing.db")), dir_.file("left.db"), 3);
  const std::string journal = path + "-journal";
  const std::string fileBefore = bytesOf(path);
  const std::string journalBefore = bytesOf(journal);
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  EXPECT_TRUE(check.opened);
  // The finding is placed at the journal's path, not at the database's.
  EXPECT_TRUE(has(check.findings, Severity::Warning, journal,
                  "The host's next database call rolls it back"))
      << listed(check.findings);
  // The rest is of the file as that call leaves it: 8.129, not the 3.129 half-written.
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 1", "schema version 8.129"))
      << listed(check.findings);
  EXPECT_EQ(check.findings.count(Severity::Error), 0) << listed(check.findings);
  // A rollback in place would rewrite the file and remove the journal, so both are compared.
  EXPECT_EQ(bytesOf(path), fileBefore);
  EXPECT_EQ(bytesOf(journal), journalBefore);

  // Where the host cannot roll it back, every call of the host fails.
  const test::ReadOnly readOnly(path);
  // A user such as root can write in spite of the file's mode, so the real access is asked for.
  // The expectations above have run by then; the skip leaves out only the read-only part.
  if (inspect::canWriteFile(path)) GTEST_SKIP() << "this user may write any file here";
  const inspect::DatabaseCheck held = inspect::checkDatabase(path, {0, 1, 2});
  // The same journal that was a warning above is an error now, because the rollback it needs
  // cannot be done.
  EXPECT_TRUE(has(held.findings, Severity::Error, journal,
                  "until then every database call of the host fails"))
      << listed(held.findings);
  EXPECT_EQ(bytesOf(path), fileBefore);
  EXPECT_EQ(bytesOf(journal), journalBefore);
}

// A file in write-ahead-log mode: a reader would make a shared-memory file and a log beside
// it, and write the one that is there. The check reads the log's commits all the same.
TEST_F(CheckDatabaseTest, AWriteAheadLogIsReadAndNothingIsWrittenBesideIt) {
  if (onJet()) GTEST_SKIP() << "write-ahead logs are SQLite's";
  const std::string path = test::createExampleDatabase(dir_.file("logged.db"));
  // The mode is stored in the database file itself, so the copies made below are in
  // write-ahead-log mode too.
  test::createDatabase(path, "PRAGMA journal_mode = WAL");
  const std::string bare = dir_.file("bare.db");
  // Taken before the version changes and with no log beside it, so this copy says 8.129.
  std::filesystem::copy_file(path, bare);
  const std::string copy = dir_.file("left.db");
  {
    // A commit that stays in the log: the writer neither checkpoints it nor removes the log.
    test::RawConnection writer(path);
    // With automatic checkpoints off, the 8.130 stays in the log while the main file still says
    // 8.129.
    writer.exec(
        "PRAGMA wal_autocheckpoint = 0; UPDATE Schema SET MinorVersion = 130 "
        "WHERE SubjectArea = 'DB_VERSION'");
    // Copied while the writer is open, because closing the last connection would move the log into
    // the database and delete it. The -shm file is not copied, so one found beside the copy later
    // could only have been made by the check.
    std::filesystem::copy_file(path, copy);
    std::filesystem::copy_file(path + "-wal", copy + "-wal");
  }
  const std::string fileBefore = bytesOf(copy);
  const std::string logBefore = bytesOf(copy + "-wal");
  const inspect::DatabaseCheck logged = inspect::checkDatabase(copy, {1});
  // 8.130 stands in the log alone, so this note shows that the log was read.
  EXPECT_TRUE(has(logged.findings, Severity::Note, "family 1", "schema version 8.130"))
      << listed(logged.findings);
  EXPECT_EQ(bytesOf(copy), fileBefore);
  EXPECT_EQ(bytesOf(copy + "-wal"), logBefore);
  EXPECT_FALSE(std::filesystem::exists(copy + "-shm"));

  // The same mode without a log: the version is that of the main file, and neither side file may
  // appear.
  const inspect::DatabaseCheck alone = inspect::checkDatabase(bare, {1});
  EXPECT_TRUE(has(alone.findings, Severity::Note, "family 1", "schema version 8.129"))
      << listed(alone.findings);
  EXPECT_FALSE(std::filesystem::exists(bare + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(bare + "-shm"));
}

TEST_F(CheckDatabaseTest, AReadOnlyFileOrFolderIsAnErrorForTheUpdate) {
  // A folder of its own, so that the second part can make it read-only without touching the rest
  // of dir_.
  std::filesystem::create_directory(dir_.path() / "held");
  const std::string path = test::createExampleDatabase(dir_.file("held/example.db"));
  // Plants a second error, unrelated to permissions, for the count of 2 below.
  test::createDatabase(path, "DELETE FROM StoredQuery WHERE Name = 'SetAlgInstalledFlagQry'");
  const std::string before = bytesOf(path);
  {
    // The block ends this guard's life before the folder gets a guard of its own.
    const test::ReadOnly readOnly(path);
    if (inspect::canWriteFile(path)) GTEST_SKIP() << "this user may write any file here";
    const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
    EXPECT_TRUE(check.opened);
    EXPECT_TRUE(has(check.findings, Severity::Error, path,
                    "is read-only for this user: update-algs fails when it opens it for writing"));
    // It is read all the same: the missing query is found too.
    EXPECT_EQ(check.findings.count(Severity::Error), 2) << listed(check.findings);
  }
  const std::string folder = inspect::folderOf(path);
  {
    const test::ReadOnly readOnly(folder);
    // A condition instead of a skip: where the folder stays open to this user, nothing is expected
    // of it and the byte comparison at the end still runs.
    if (!inspect::canAddFiles(folder)) {
      const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0});
      // SQLite makes its journal beside the database, so a file that is itself writable still
      // cannot be updated in a folder that takes no new files.
      EXPECT_TRUE(has(check.findings, Severity::Error, folder,
                      "lets this user make no file in it: update-algs fails"))
          << listed(check.findings);
    }
  }
  EXPECT_EQ(bytesOf(path), before);
}

TEST_F(CheckDatabaseTest, TheRoomForTheLongestBuildType) {
  // The room is the length plus one for the terminating zero: 255 gives 256 and 70000 gives 70001.
  // The second is past what a Jet text field can hold, which turns the note into a warning.
  const struct {
    int length;
    Severity severity;
    const char* room;
  } cases[] = {
      {255, Severity::Note,
       "up to 255 characters of BuildType and a terminating zero: the host "
       "must give 256 bytes"},
      {70000, Severity::Warning,
       "the host must give 70001 bytes, more than the 255 characters "
       "of a Jet text field"},
  };
  for (const auto& c : cases) {
    const std::string path =
        test::createExampleDatabase(dir_.file("build" + std::to_string(c.length) + ".db"));
    // In SQLite's printf the precision of %c repeats the character, so 255 gives a text of 255
    // x's.
    test::createDatabase(path, "UPDATE Schema SET BuildType = printf('%.*c', " +
                                   std::to_string(c.length) +
                                   ", 'x') WHERE SubjectArea = 'DB_VERSION'");
    const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0});
    EXPECT_TRUE(has(check.findings, c.severity, "Schema row DB_VERSION, BuildType", c.room))
        << listed(check.findings);
    // The long text may bring its own warning and no other; the 255 characters bring none.
    EXPECT_EQ(check.findings.count(Severity::Warning), c.severity == Severity::Warning ? 1 : 0);
  }
}

TEST_F(CheckDatabaseTest, SmallIntegerVersionColumnsAreNoError) {
  const std::string path = example();
  // INSERT with SELECT * copies by position, so the new table must list its columns in the order
  // of the old one. The types change but the numbers do not, hence the same 8.129 below.
  test::createDatabase(path,
                       "ALTER TABLE Schema RENAME TO Wide;"
                       "CREATE TABLE Schema (SubjectArea TEXT, MajorVersion SMALLINT, "
                       "MinorVersion TINYINT, BuildVersion SMALLINT, BuildType TEXT);"
                       "INSERT INTO Schema SELECT * FROM Wide; DROP TABLE Wide;");
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {1});
  EXPECT_EQ(check.findings.count(Severity::Error), 0) << listed(check.findings);
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 1", "schema version 8.129"));
}

TEST_F(CheckDatabaseTest, FixesSpeakOfTheFilesOwnEngine) {
  const std::string path = example();
  // Three faults that need three different fixes: a query that is missing, one that does not
  // prepare and one that lacks its parameter.
  test::createDatabase(path,
                       "DELETE FROM StoredQuery WHERE Name = 'KVQ_HighestSysVerMZ';"
                       "UPDATE StoredQuery SET Sql = 'UPDATE NoSuchTable SET Installed = 0' "
                       "WHERE Name = 'ClrAllAlgInstalledFlagsQry';"
                       "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 "
                       "WHERE Family = 2' WHERE Name = 'SetAlgInstalledFlagWQQry';");
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  const std::string missing =
      fixAt(check.findings, "family 1, stored query \"KVQ_HighestSysVerMZ\"");
  const std::string unprepared =
      fixAt(check.findings, "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"");
  const std::string parameter =
      fixAt(check.findings, "family 2, stored query \"SetAlgInstalledFlagWQQry\"");
  if (onJet()) {
    // A Jet file keeps its queries as query definitions, not as rows of a StoredQuery table, and
    // declares their parameters by name, so a fix that spoke of either SQLite form would mislead.
    for (const std::string& fix : {missing, unprepared, parameter}) {
      EXPECT_EQ(fix.find("StoredQuery"), std::string::npos) << fix;
      EXPECT_EQ(fix.find("?1"), std::string::npos) << fix;
    }
    EXPECT_NE(missing.find("query definition"), std::string::npos) << missing;
    EXPECT_NE(parameter.find("PARAMETERS"), std::string::npos) << parameter;
    return;
  }
  EXPECT_NE(missing.find("insert a row of that Name"), std::string::npos) << missing;
  EXPECT_NE(unprepared.find("mend its Sql"), std::string::npos) << unprepared;
  // This query's row exists, so the fix must speak of mending it and not of inserting one.
  EXPECT_EQ(unprepared.find("insert"), std::string::npos) << unprepared;
  EXPECT_NE(parameter.find("?1"), std::string::npos) << parameter;
}

// Without a version the update fails rather than passing or closing its gate.
TEST_F(CheckDatabaseTest, NoGateWhereTheVersionQueriesFail) {
  const std::string path = example();
  test::createDatabase(path, "DROP TABLE Schema");
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  // Looks at findings of every severity, since even a note about update-algs would claim something
  // about a version that could not be read.
  for (const Finding& f : check.findings.all()) {
    EXPECT_EQ(f.what.find("update-algs"), std::string::npos) << f.where << ": " << f.what;
  }
}

TEST_F(CheckDatabaseTest, OnlyTheFamiliesAsked) {
  const inspect::DatabaseCheck check = inspect::checkDatabase(example(), {2});
  int family2 = 0;
  for (const Finding& f : check.findings.all()) {
    // Findings about the Schema table or the file belong to no family and are passed over. Calling
    // rfind with position 0 tests whether the text starts with the prefix.
    if (f.where.rfind("family ", 0) != 0) continue;
    EXPECT_EQ(f.where.rfind("family 2", 0), 0U) << f.where;
    ++family2;
  }
  // Without this the test would also pass if the check gave no finding for any family.
  EXPECT_GT(family2, 0);
}

TEST_F(CheckDatabaseTest, AFileThatDoesNotOpenIsOneErrorWithTheFixOfItsCause) {
  struct Case {
    // Held by value because the paths come from temporaries that are gone once the list is built.
    std::string path;
    const char* fix;
  };
  std::vector<Case> cases = {
      {dir_.write("notes.txt", "not a database at all, just text"),
       "the file is neither an SQLite database nor a Jet database"},
      {dir_.file("missing.db"), "check the path: no file has that name"},
      {dir_.path().string(), "name the database file, not a folder"},
  };
#ifndef _WIN32
  // Here a Jet file has no engine: its description says so.
  const std::string jet = jetExample();
  cases.push_back({jet, "check it where the host runs, on Windows"});
#endif
  // Declared outside the block so that the connection, and the lock with it, lasts until the loop
  // has run.
  std::optional<test::RawConnection> holder;
  if (!onJet()) {
    const std::string locked = test::createExampleDatabase(dir_.file("locked.db"));
    holder.emplace(locked);
    // The transaction is left open on purpose of the case: while it lasts, a database in
    // rollback-journal mode cannot be read by other connections.
    holder->exec("BEGIN EXCLUSIVE; UPDATE Algorithm SET Installed = 0;");
    cases.push_back({locked, "another program holds the file locked"});
  }
  for (const Case& c : cases) {
    const inspect::DatabaseCheck check = inspect::checkDatabase(c.path, {0, 1, 2});
    EXPECT_FALSE(check.opened) << c.path;
    // Stops the test when there is no finding, as element 0 is read next. Exactly one also means
    // that no family is reported on for a file that did not open.
    ASSERT_EQ(check.findings.all().size(), 1U) << listed(check.findings);
    const Finding& finding = check.findings.all()[0];
    EXPECT_EQ(finding.where, c.path);
    EXPECT_EQ(finding.severity, Severity::Error);
    EXPECT_NE(finding.fix.find(c.fix), std::string::npos) << finding.fix;
  }
#ifndef _WIN32
  // The loop compares only the fix of the Jet file; this looks at the description itself.
  EXPECT_NE(inspect::checkDatabase(jet, {0}).findings.all()[0].what.find("Windows only"),
            std::string::npos);
#endif
}

}  // namespace
}  // namespace vantrel
