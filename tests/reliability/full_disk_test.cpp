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
  const std::string algDir = test::algorithmsFolder(dir, {"hx300.elf"});
  // Each pass changes its own copy of one database made before them.
  const std::string pristine = exampleWithSchemaRows("('DB_VERSION', 8, 129, 1, 'r')");
  int passes = 0;
  for (const auto failure :
       {test::FailingVfs::Failure::DiskFull, test::FailingVfs::Failure::IoError}) {
    bool succeeded = false;
    for (int allowed = 0; !succeeded && allowed < 100; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + " writes allowed");
      const std::string path = dir.file("pass" + std::to_string(++passes) + ".db");
      std::filesystem::copy_file(pristine, path);
      int result = 0;
      bool failed = false;
      {
        const test::FailingVfs vfs(allowed, failure);
        result = UpdateDbForInstalledAlgs(path.c_str(), algDir.c_str(), 0, 1, window());
        failed = vfs.failed();
      }
      EXPECT_EQ(result, failed ? -1 : 0);
      EXPECT_EQ(platform.boxes.size(), failed ? 1U : 0U);
      // A commit that failed halfway leaves a journal for the host's next call to roll back.
      EXPECT_EQ(test::versions(path, window()), 0);
      EXPECT_EQ(test::queryText(path, "PRAGMA integrity_check"), "ok");
      EXPECT_EQ(test::installedFiles(path), failed ? test::kExampleInstalled : kAfter);
      platform.boxes.clear();
      succeeded = !failed;
    }
    EXPECT_TRUE(succeeded);
  }
}

}  // namespace
}  // namespace vantrel
