/*
 * Runs the database exports along their successful and failing paths and passes each path, as a
 * named callable, to a check that nothing stays behind. The databases are prepared before that
 * check, so only the export's own work falls inside it. Failures come from altered databases,
 * missing or unsuitable files, or helpers that wrap the call and inject a fault. Where helpers are
 * nested, the fault sits innermost and the expected exception outermost, so that the fault is gone
 * before the engine is shut down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "database/engine/engine.h"
#include "database/export_fixture.h"
#include "reliability/leaves_nothing.h"
#include "support/engine_faults.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

// A failure other than the engine's or memory's ends the call with an exception and the
// engine running; the next export or the unload stops it, which this stands for.
void withForeignFailure(const std::function<void()>& call) {
  // The macro catches what the call throws and does not end the function when the expectation
  // fails, so the shutdown below runs either way.
  EXPECT_THROW(call(), std::runtime_error);
  database::shutdownEngine();
}

using Raise = void (*)();
// The two faults take different ways out: the exports turn this one into a result of -1, while the
// other passes through them to the caller.
[[noreturn]] void noMemory() { throw std::bad_alloc(); }
[[noreturn]] void foreign() { throw std::runtime_error("injected"); }

// The fault raised at every statement whose text holds the given part.
void faultAt(const char* part, Raise raise, const std::function<void()>& call) {
  // The callback captures nothing, so it reaches both values through static storage. They are set
  // before the fault is installed, and a nested faultAt would overwrite those of the outer one.
  static const char* statementPart = nullptr;
  static Raise raiseFault = nullptr;
  statementPart = part;
  raiseFault = raise;
  // A plain, case-sensitive search, so the part has to be spelled as in the statement. The object
  // must stay in scope while the call runs.
  const test::ScopedStatementFault fault([](const std::string& sql) {
    if (sql.find(statementPart) != std::string::npos) raiseFault();
  });
  call();
}

// SQLite's own allocations fail from the first one on.
void withoutMemory(const std::function<void()>& call) {
  // Must be alive during the call, which therefore fails as early as opening the database, unlike
  // faultAt, which waits for a matching statement.
  const test::RefusedEngineMemory refused;
  call();
}

class DatabaseExportPaths : public testing::Test {
 protected:
  // A new example database, changed by the script.
  std::string database(const std::string& script = "") {
    // The counter gives each database a name of its own, 1.db, 2.db and so on, so that several can
    // exist side by side in one test.
    std::string path = test::createExampleDatabase(dir_.file(std::to_string(++count_) + ".db"));
    // The script runs on the file just made, so it changes the example's tables instead of
    // starting from an empty database.
    if (!script.empty()) test::createDatabase(path, script);
    return path;
  }

  test::TempDir dir_;

 private:
  int count_ = 0;
};

using test::minSysVer;
using test::versionsWithBuild;

TEST_F(DatabaseExportPaths, VersionQueriesLeaveNothing) {
  const std::string db = database();
  const std::string empty = database("DELETE FROM Schema");
  const std::string belowBuild = database("UPDATE Schema SET MinorVersion = 128");
  const std::string noTable = database("DROP TABLE Schema");
  // A file that exists and can be read but lacks the SQLite header, so it fails differently from
  // the missing file below.
  const std::string text = dir_.write("notes.txt", std::string(4096, 'n'));
  const std::string missing = dir_.file("missing.db");
  for (const auto& exported : {std::pair{"GetDbVersionNumbers", &test::versions},
                               {"GetDbVersionNumbersV2", &test::versionsWithBuild}}) {
    SCOPED_TRACE(exported.first);
    // A plain pointer copied out of the pair, so that the lambda below can capture it by value.
    int (*const query)(const std::string&, void*) = exported.second;
    auto read = [query](const std::string& path) { return query(path, nullptr); };
    // A minor version of 128 still counts as success for both queries, while an empty table is a
    // failure. The foreign case ignores the result, since the call throws before it returns one.
    test::expectEachLeavesNothing({
        {"success", [&] { EXPECT_EQ(read(db), 0); }},
        {"below the build threshold", [&] { EXPECT_EQ(read(belowBuild), 0); }},
        {"empty Schema table", [&] { EXPECT_EQ(read(empty), -1); }},
        {"no Schema table", [&] { EXPECT_EQ(read(noTable), -1); }},
        {"missing file", [&] { EXPECT_EQ(read(missing), -1); }},
        {"not a database", [&] { EXPECT_EQ(read(text), -1); }},
        {"no memory at open", [&] { withoutMemory([&] { EXPECT_EQ(read(db), -1); }); }},
        {"no memory at the query",
         [&] { faultAt("Schema", noMemory, [&] { EXPECT_EQ(read(db), -1); }); }},
        {"foreign failure",
         [&] { withForeignFailure([&] { faultAt("Schema", foreign, [&] { read(db); }); }); }},
    });
  }
  // The version query renders the key only up to its zero byte; the build query compares
  // the whole text and finds no row.
  const std::string noBuildRow = database(
      "UPDATE Schema SET SubjectArea = CAST(x'44425F56455253494F4E0078' AS TEXT) "
      "WHERE SubjectArea = 'DB_VERSION'");
  test::expectEachLeavesNothing(
      {{"build query without a row", [&] { EXPECT_EQ(versionsWithBuild(noBuildRow), -1); }}});
}

TEST_F(DatabaseExportPaths, MinSysVerLeavesNothing) {
  const std::string db = database();
  // With no algorithm installed the query finds no rows, which the export reports as success,
  // whereas a family outside the table gives -1.
  const std::string noRows = database("UPDATE Algorithm SET Installed = 0");
  const std::string missing = dir_.file("missing.db");
  test::expectEachLeavesNothing({
      {"success", [&] { EXPECT_EQ(minSysVer(db, 0), 0); }},
      {"no rows", [&] { EXPECT_EQ(minSysVer(noRows, 0), 0); }},
      {"family outside the table", [&] { EXPECT_EQ(minSysVer(db, 3), -1); }},
      {"missing file", [&] { EXPECT_EQ(minSysVer(missing, 0), -1); }},
      {"no memory at open", [&] { withoutMemory([&] { EXPECT_EQ(minSysVer(db, 0), -1); }); }},
      {"no memory at the query",
       [&] { faultAt("MinSysVer", noMemory, [&] { EXPECT_EQ(minSysVer(db, 0), -1); }); }},
      {"foreign failure",
       [&] {
         // The exception has to cross the export and faultAt before it is caught, so the statement
         // fault has gone out of scope when the engine is shut down.
         withForeignFailure([&] { faultAt("MinSysVer", foreign, [&] { minSysVer(db, 0); }); });
       }},
  });
}

TEST_F(DatabaseExportPaths, InstalledAlgorithmUpdateLeavesNothing) {
  const std::string algDir = test::algorithmsFolder(dir_, {"hx100.elf", "hx300.elf", "c.elf"});
  const std::string missingDir = dir_.file("no such folder");
  const std::string missing = dir_.file("missing.db");
  auto update = [&](const std::string& db, const std::string& folder, int family) {
    return UpdateDbForInstalledAlgs(db.c_str(), folder.c_str(), family, 1, nullptr);
  };
  const std::string db = database();
  // Version 1.0 is below the gate, and the export then returns 0. A version that cannot be read at
  // all, as with the missing file, gives -1.
  const std::string old = database("UPDATE Schema SET MajorVersion = 1, MinorVersion = 0");
  // The trigger fires only when a flag becomes 1, so clearing the flags passes, and setting the
  // one of HX300.ELF aborts its statement. The export thus fails after its update has begun.
  const std::string refusesSecond = database(R"(
    CREATE TRIGGER RefuseSecond BEFORE UPDATE OF Installed ON Algorithm
      WHEN NEW.Installed = 1 AND NEW.FileName = 'HX300.ELF' BEGIN
      SELECT RAISE(ABORT, 'refused');
    END;)");
  test::expectEachLeavesNothing({
      {"success", [&] { EXPECT_EQ(update(db, algDir, 0), 0); }},
      {"below the version gate", [&] { EXPECT_EQ(update(old, algDir, 0), 0); }},
      {"version query fails", [&] { EXPECT_EQ(update(missing, algDir, 0), -1); }},
      {"folder cannot be searched", [&] { EXPECT_EQ(update(db, missingDir, 0), -1); }},
      {"family outside the table", [&] { EXPECT_EQ(update(db, algDir, 7), -1); }},
      {"failing set-flag query", [&] { EXPECT_EQ(update(refusesSecond, algDir, 0), -1); }},
      {"disk full",
       [&] {
         // With a budget of zero the first write already fails. The object has to exist before the
         // export opens the database, and it goes away at the end of the case.
         const test::FailingVfs vfs(0, test::FailingVfs::Failure::DiskFull);
         EXPECT_EQ(update(db, algDir, 0), -1);
       }},
      {"no memory at the version gate",
       [&] { withoutMemory([&] { EXPECT_EQ(update(db, algDir, 0), -1); }); }},
      {"no memory at the update",
       [&] { faultAt("Installed = 1", noMemory, [&] { EXPECT_EQ(update(db, algDir, 0), -1); }); }},
      {"foreign failure",
       [&] {
         // The text names the statement that sets a flag, so the exception leaves the export in
         // the middle of its update, with the engine running.
         withForeignFailure(
             [&] { faultAt("Installed = 1", foreign, [&] { update(db, algDir, 0); }); });
       }},
  });
}

}  // namespace
}  // namespace vantrel
