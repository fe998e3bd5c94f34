// Writes that fail after a number of them, as on a full disk or a failing device: the
// update reports and fails, and the database stays sound with the flags of before the
// call or, where the call succeeded, those it sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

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

// The second name ends the whole transaction, and the call runs again, each execution
// committed as it goes. Each pass ends as that run does, or as the first did where the disk
// filled before: the report names the execution it ended at, what that run committed
// before stays, and the first run's executions stay only where the run again made them.
TEST_F(FullDisk, RunAgainAfterTheTransactionEndedKeepsWhatItCommitted) {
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
  const std::string clearAll = "The stored query 'ClrAllAlgInstalledFlagsQry' failed: ";
  const std::string setFlag = "The stored query 'SetAlgInstalledFlagQry' failed: ";
  const std::string full = "database or disk is full.";
  // One file, made anew for each pass.
  const std::string path = dir_.file("pass.db");
  // What stays: the clear-all query's change, then the names set in the directory's order.
  struct Outcome {
    std::string says;
    bool cleared;
    int named;
    bool runAgain;  // the outcomes that only the run again gives, each met at some budget
  };
  const Outcome outcomes[] = {
      // The first run: the whole file as before. Under Wine the engine meets the full disk
      // at the look-up of the set-flag query too.
      {clearAll + full, false, 0, false},
      {"Cannot look up the stored query 'SetAlgInstalledFlagQry': " + full, false, 0, false},
      {setFlag + "database or disk is full. The executions before it were not committed: " + full,
       false, 0, false},
      // The run again. Under Wine its open may meet the full disk too.
      {"Cannot open the database '" + path + "': " + full, false, 0, false},
      {setFlag + full, true, 0, true},
      {setFlag + full, true, 1, true},
      {setFlag + "refused.", true, 1, true},
  };
  std::vector<bool> seen(std::size(outcomes));
  for (int allowed = 0; !seen.back() && allowed < 100; ++allowed) {
    SCOPED_TRACE(std::to_string(allowed) + " writes allowed");
    std::filesystem::remove(path);
    std::filesystem::copy_file(pristine, path);
    {
      const test::FailingVfs vfs(allowed, test::FailingVfs::Failure::DiskFull);
      EXPECT_EQ(UpdateDbForInstalledAlgs(path.c_str(), algDir.c_str(), 0, 1, window()), -1);
    }
    ASSERT_EQ(platform_.boxes.size(), 1U);
    // A commit that failed halfway leaves a journal for the host's next call to roll back.
    EXPECT_EQ(test::versions(path, window()), 0);
    EXPECT_EQ(test::queryText(path, "PRAGMA integrity_check"), "ok");
    const std::string& says = platform_.boxes[0].text;
    const bool cleared = test::queryText(path,
                                         "SELECT count(*) FROM Algorithm WHERE Installed AND "
                                         "Family = 0 AND FileName LIKE 'HX%'") == "0";
    const int named = std::stoi(test::queryText(
        path, "SELECT count(*) FROM Algorithm WHERE Installed AND length(FileName) = 5"));
    // Each name set counted one call of the trigger.
    EXPECT_EQ(test::queryText(path, "SELECT n FROM Calls"), std::to_string(named));
    const auto* found = std::find_if(std::begin(outcomes), std::end(outcomes), [&](const auto& o) {
      return says == daoReport(o.says, path) && cleared == o.cleared && named == o.named;
    });
    ASSERT_NE(found, std::end(outcomes))
        << says << ", cleared " << cleared << ", names set " << named;
    seen[static_cast<std::size_t>(found - std::begin(outcomes))] = true;
    platform_.boxes.clear();
  }
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (outcomes[i].runAgain) {
      EXPECT_TRUE(seen[i]) << outcomes[i].says << ", names set " << outcomes[i].named;
    }
  }
}

}  // namespace
}  // namespace vantrel
