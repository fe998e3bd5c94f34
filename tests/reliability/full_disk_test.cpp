// Writes that fail after a number of them, as on a full disk or a failing device: the
// update reports and fails, and the database stays sound with the flags of before the
// call or, where the call succeeded, those it sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/export_fixture.h"
#include "support/failing_vfs.h"
#include "support/sqlite_files.h"
#include "vantrel.h"

namespace vantrel {
namespace {

constexpr const char* kAfter = "HX300.ELF MZ10.ELF WQ5.ELF WQ6.ELF";

class FullDisk : public test::DatabaseExportTest {};

TEST_F(FullDisk, UpdateFailsWithAReportAndLeavesTheFlagsOfBeforeOrAfter) {
  const std::string algDir = test::algorithmsFolder(dir_, {"hx300.elf"});
  // Each pass changes its own copy of one database made before them.
  const std::string pristine = exampleWithSchemaRows("('DB_VERSION', 8, 129, 1, 'r')");
  int passes = 0;
  for (const auto failure :
       {test::FailingVfs::Failure::DiskFull, test::FailingVfs::Failure::IoError}) {
    bool succeeded = false;
    for (int allowed = 0; !succeeded && allowed < 100; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + " writes allowed");
      const std::string path = dir_.file("pass" + std::to_string(++passes) + ".db");
      std::filesystem::copy_file(pristine, path);
      int result = 0;
      bool failed = false;
      {
        const test::FailingVfs vfs(allowed, failure);
        result = UpdateDbForInstalledAlgs(path.c_str(), algDir.c_str(), 0, 1, window());
        failed = vfs.failed();
      }
      EXPECT_EQ(result, failed ? -1 : 0);
      EXPECT_EQ(platform_.boxes.size(), failed ? 1U : 0U);
      // A commit that failed halfway leaves a journal for the host's next call to roll back.
      EXPECT_EQ(test::versions(path, window()), 0);
      EXPECT_EQ(test::queryText(path, "PRAGMA integrity_check"), "ok");
      EXPECT_EQ(test::installedFiles(path), failed ? test::kExampleInstalled : kAfter);
      platform_.boxes.clear();
      succeeded = !failed;
    }
    EXPECT_TRUE(succeeded);
  }
}

// The second name ends the whole transaction; applying the clear-all and the first name
// again needs writes too. Where they fail, the file is as before the call and the report
// says why; otherwise the two stay.
TEST_F(FullDisk, ExecutionsAppliedAgainAreAllOrNothing) {
  const std::string algDir = test::algorithmsFolder(dir_, {"a.elf", "b.elf"});
  const std::string pristine = exampleWithSchemaRows("('DB_VERSION', 8, 129, 1, 'r')");
  test::createDatabase(pristine, R"(
    INSERT INTO Algorithm VALUES ('A.ELF', 0, 1, 0, 0), ('B.ELF', 0, 1, 0, 0);
    CREATE TABLE Calls (n INTEGER);
    INSERT INTO Calls VALUES (0);
    CREATE TRIGGER Refuse BEFORE UPDATE OF Installed ON Algorithm WHEN NEW.Installed BEGIN
      UPDATE Calls SET n = n + 1;
      SELECT RAISE(ROLLBACK, 'refused') WHERE (SELECT n FROM Calls) = 2;
    END;
  )");
  const std::string refused = "The stored query 'SetAlgInstalledFlagQry' failed: refused.";
  const std::string notCommitted =
      "The stored query 'SetAlgInstalledFlagQry' failed: refused. The executions before it were "
      "not committed: database or disk is full.";
  int passes = 0;
  bool notCommittedSeen = false;
  bool succeeded = false;
  for (int allowed = 0; !succeeded && allowed < 100; ++allowed) {
    SCOPED_TRACE(std::to_string(allowed) + " writes allowed");
    const std::string path = dir_.file("pass" + std::to_string(++passes) + ".db");
    std::filesystem::copy_file(pristine, path);
    bool full = false;
    {
      const test::FailingVfs vfs(allowed, test::FailingVfs::Failure::DiskFull);
      EXPECT_EQ(UpdateDbForInstalledAlgs(path.c_str(), algDir.c_str(), 0, 1, window()), -1);
      full = vfs.failed();
    }
    ASSERT_EQ(platform_.boxes.size(), 1U);
    const std::string& text = platform_.boxes[0].text;
    EXPECT_EQ(test::versions(path, window()), 0);
    EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), full ? "0" : "1");
    if (full) {
      EXPECT_NE(text.find("database or disk is full"), std::string::npos) << text;
      notCommittedSeen = notCommittedSeen || text == daoReport(notCommitted, path);
      EXPECT_EQ(test::installedFiles(path), test::kExampleInstalled);
    } else {
      EXPECT_EQ(text, daoReport(refused, path));
      // The clear-all query and the first name, in the directory's order.
      EXPECT_EQ(test::queryText(path,
                                "SELECT count(*) FROM Algorithm WHERE Installed AND "
                                "Family = 0 AND length(FileName) = 5"),
                "1");
      EXPECT_EQ(test::queryText(path, "SELECT count(*) FROM Algorithm WHERE Installed"), "4");
    }
    platform_.boxes.clear();
    succeeded = !full;
  }
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(notCommittedSeen);
}

}  // namespace
}  // namespace vantrel
