// Another process holds the schema database locked: the exports wait for it a bounded time,
// then report the engine's description and fail, and the database keeps what it held.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "database/export_fixture.h"
#include "support/sqlite_files.h"
#include "vantrel.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

// Runs the SQL in a connection of another process and keeps its locks until destroyed.
// Windows locks a file per handle, so there a connection of this process stands for it.
class LockHolder {
 public:
  LockHolder(const std::string& path, const std::string& sql) {
#ifdef _WIN32
    connection_ = std::make_unique<test::RawConnection>(path);
    connection_->exec(sql);
#else
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("no pipe");
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);
      test::RawConnection connection(path);
      connection.exec(sql);
      char byte = 1;
      (void)!write(ready[1], &byte, 1);
      (void)!read(release[0], &byte, 1);  // until the holder is destroyed
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    const bool locked = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!locked) throw std::runtime_error("the other process could not lock " + path);
#endif
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() {
#ifndef _WIN32
    close(release_);
    waitpid(child_, nullptr, 0);
#endif
  }

 private:
#ifdef _WIN32
  std::unique_ptr<test::RawConnection> connection_;
#else
  pid_t child_ = -1;
  int release_ = -1;
#endif
};

class Contention : public test::DatabaseExportTest {
 protected:
  void SetUp() override {
    DatabaseExportTest::SetUp();
    path_ = example();
    algDir_ = test::algorithmsFolder(dir_, {"hx300.elf"});
  }

  int versions() { return test::versions(path_, window()); }
  int versionsWithBuild() { return test::versionsWithBuild(path_, window()); }
  int minSysVer(std::string* text = nullptr) { return test::minSysVer(path_, 0, window(), text); }
  int update() { return UpdateDbForInstalledAlgs(path_.c_str(), algDir_.c_str(), 0, 1, window()); }

  std::string path_;
  std::string algDir_;
};

enum class Export { Versions, VersionsWithBuild, MinSysVer, Update };

class ExclusiveLock : public Contention, public testing::WithParamInterface<Export> {};

// A writer in the middle of its commit keeps every other connection out; the update fails
// at its version query. One export a case: each waits a few seconds.
TEST_P(ExclusiveLock, FailsTheExportAfterItsWait) {
  const LockHolder holder(path_, "BEGIN EXCLUSIVE; UPDATE Algorithm SET Installed = 0;");
  switch (GetParam()) {
    case Export::Versions:
      EXPECT_EQ(versions(), -1);
      break;
    case Export::VersionsWithBuild:
      EXPECT_EQ(versionsWithBuild(), -1);
      break;
    case Export::MinSysVer:
      EXPECT_EQ(minSysVer(), -1);
      break;
    case Export::Update:
      EXPECT_EQ(update(), -1);
      break;
  }
  expectOneBox(daoReport("Cannot open the database '" + path_ + "': database is locked.", path_),
               kDatabaseTitle);
}

// Each case is a test entry of its own (tests/CMakeLists.txt), so that the waits overlap.
INSTANTIATE_TEST_SUITE_P(Exports, ExclusiveLock,
                         testing::Values(Export::Versions, Export::VersionsWithBuild,
                                         Export::MinSysVer, Export::Update));

// A writer that has not begun its commit lets readers read what was committed; the update
// cannot begin its own and changes nothing.
TEST_F(Contention, WriterBeforeItsCommitLetsReadersReadAndFailsTheUpdate) {
  {
    const LockHolder holder(path_, "BEGIN IMMEDIATE; UPDATE Algorithm SET Installed = 0;");
    EXPECT_EQ(versions(), 0);
    EXPECT_EQ(versionsWithBuild(), 0);
    std::string text;
    EXPECT_EQ(minSysVer(&text), 0);
    EXPECT_EQ(text, "2.10");
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(update(), -1);
    expectOneBox(daoReport("The stored query 'ClrAllAlgInstalledFlagsQry' failed: database is "
                           "locked.",
                           path_),
                 kDatabaseTitle);
  }
  EXPECT_EQ(test::installedFiles(path_), test::kExampleInstalled);
}

}  // namespace
}  // namespace vantrel
