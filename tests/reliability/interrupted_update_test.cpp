// The update in a process of its own, the tool's: killed at random moments it leaves a sound
// database with the flags of before the call or those the call sets, never a mix, and a
// reader meanwhile sees one or the other. Several killed runs go side by side, each on its
// own copy of the database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

constexpr int kFiles = 100000;
constexpr int kGoneFiles = 1000;
constexpr int kKills = 60;
constexpr int kSideBySide = 6;

// The installed algorithms that have files, then those without: "0 1000" before the call,
// "100000 0" after it.
constexpr const char* kFlagsQuery =
    "SELECT (SELECT count(*) FROM Algorithm WHERE Installed AND FileName LIKE 'ALG%') || ' ' || "
    "(SELECT count(*) FROM Algorithm WHERE Installed AND FileName LIKE 'GONE%')";
const std::string kBefore = "0 " + std::to_string(kGoneFiles);
const std::string kAfter = std::to_string(kFiles) + " 0";

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

// Rows of family 0 named by the format and a running number, all with the given flag.
std::string algorithmRows(const char* format, int count, int installed) {
  return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(count - 1) + ") INSERT INTO Algorithm SELECT printf('" + format +
         "', i), 0, 1, 0, " + std::to_string(installed) + " FROM n;";
}

// The family's minimum system version becomes the flags, for a reader through the exports.
std::string readerQuery() {
  std::string sql = std::string(kFlagsQuery) + " AS MinSysVer";
  for (std::size_t at = sql.find('\''); at != std::string::npos; at = sql.find('\'', at + 2)) {
    sql.insert(at, 1, '\'');
  }
  return "UPDATE StoredQuery SET Sql = '" + sql + "' WHERE Name = 'KVQ_HighestSysVerHX';";
}

// The tool with the arguments, its output discarded.
pid_t startTool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VANTREL_TOOL_PATH);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start the tool");
  return child;
}

// The wait status of the ended child.
int waitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// The query's answer, or why there is none.
std::string answerOf(const std::string& db, const char* sql) {
  try {
    return test::queryText(db, sql);
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
}

// What one run left behind.
struct Outcome {
  Microseconds delay{};
  bool killed = false;
  bool endedWell = false;  // killed, or ended with success before it could be
  bool journalLeft = false;
  bool nextCallWorks = false;
  std::string integrity;
  std::string flags;
};

class InterruptedUpdate : public testing::Test {
 protected:
  // The folder of files and the database as before the call, made once.
  static void SetUpTestSuite() {
    // A file system in memory, where there is one, makes and removes the files fastest.
    shared = std::filesystem::is_directory("/dev/shm") ? std::make_unique<test::TempDir>("/dev/shm")
                                                       : std::make_unique<test::TempDir>();
    const std::filesystem::path algorithms = shared->path() / "algorithms";
    std::filesystem::create_directory(algorithms);
    for (int i = 0; i < kFiles; ++i) {
      std::ofstream(algorithms / ("alg" + std::to_string(100000 + i).substr(1) + ".elf")).put('\0');
    }
    const std::string pristine = test::createExampleDatabase(shared->file("pristine.db"));
    test::createDatabase(pristine, "UPDATE Algorithm SET Installed = 0 WHERE Family = 0;" +
                                       algorithmRows("ALG%05d.ELF", kFiles, 0) +
                                       algorithmRows("GONE%05d.ELF", kGoneFiles, 1) +
                                       readerQuery());
  }
  static void TearDownTestSuite() { shared.reset(); }

  // The copy of the database that one lane of runs works on.
  static std::string laneDatabase(int lane) {
    return shared->file("lane" + std::to_string(lane) + ".db");
  }

  // The lane's copy made afresh, as before the call.
  static std::string freshDatabase(int lane) {
    std::string db = laneDatabase(lane);
    std::filesystem::remove(db + "-journal");
    std::filesystem::copy_file(shared->file("pristine.db"), db,
                               std::filesystem::copy_options::overwrite_existing);
    return db;
  }

  static pid_t startUpdate(const std::string& db) {
    return startTool({"update-algs", db, shared->file("algorithms"), "--family", "0", "--clear"});
  }

  // Runs the update on a fresh copy, kills it after the delay and looks at what is left.
  static Outcome run(int lane, Microseconds delay) {
    Outcome outcome;
    outcome.delay = delay;
    const std::string db = freshDatabase(lane);
    const pid_t update = startUpdate(db);
    std::this_thread::sleep_for(delay);
    kill(update, SIGKILL);
    const int status = waitFor(update);
    outcome.killed = WIFSIGNALED(status);
    outcome.endedWell = outcome.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    outcome.journalLeft = std::filesystem::exists(db + "-journal");
    // The host's next call reads the database as it was left.
    const int version = waitFor(startTool({"db-version", db}));
    outcome.nextCallWorks = WIFEXITED(version) && WEXITSTATUS(version) == 0;
    outcome.integrity = answerOf(db, "PRAGMA integrity_check");
    outcome.flags = answerOf(db, kFlagsQuery);
    return outcome;
  }

  static std::unique_ptr<test::TempDir> shared;
};

std::unique_ptr<test::TempDir> InterruptedUpdate::shared;

TEST_F(InterruptedUpdate, LeavesTheFlagsOfBeforeOrAfterTheCallInASoundDatabase) {
  // Runs side by side to their end give the state after the call, and how long a call
  // takes while the others run.
  std::vector<pid_t> updates;
  const auto start = Clock::now();
  for (int lane = 0; lane < kSideBySide; ++lane) {
    const std::string db = freshDatabase(lane);
    ASSERT_EQ(test::queryText(db, kFlagsQuery), kBefore);
    updates.push_back(startUpdate(db));
  }
  for (const pid_t update : updates) EXPECT_EQ(waitFor(update), 0);
  const auto full = std::chrono::duration_cast<Microseconds>(Clock::now() - start);
  for (int lane = 0; lane < kSideBySide; ++lane) {
    ASSERT_EQ(test::queryText(laneDatabase(lane), kFlagsQuery), kAfter);
  }

  std::mt19937 random(20240610);
  std::uniform_int_distribution<std::int64_t> moment(0, full.count());
  std::vector<Microseconds> delays;
  delays.reserve(kKills);
  for (int kill = 0; kill < kKills; ++kill) delays.emplace_back(moment(random));

  std::vector<Outcome> outcomes(kKills);
  std::vector<std::thread> lanes;
  lanes.reserve(kSideBySide);
  for (int lane = 0; lane < kSideBySide; ++lane) {
    lanes.emplace_back([&, lane] {
      for (int kill = lane; kill < kKills; kill += kSideBySide) {
        const auto index = static_cast<std::size_t>(kill);
        outcomes[index] = run(lane, delays[index]);
      }
    });
  }
  for (std::thread& lane : lanes) lane.join();

  int killed = 0;
  int journals = 0;
  int before = 0;
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE("killed after " + std::to_string(outcome.delay.count()) + " us");
    EXPECT_TRUE(outcome.endedWell);
    EXPECT_TRUE(outcome.nextCallWorks);
    EXPECT_EQ(outcome.integrity, "ok");
    EXPECT_TRUE(outcome.flags == kBefore || outcome.flags == kAfter) << outcome.flags;
    killed += outcome.killed ? 1 : 0;
    journals += outcome.journalLeft ? 1 : 0;
    before += outcome.flags == kBefore ? 1 : 0;
  }
  std::printf("%d calls of up to %lld us: %d killed, %d left a journal, %d the flags of before\n",
              kKills, static_cast<long long>(full.count()), killed, journals, before);
}

TEST_F(InterruptedUpdate, ReaderDuringTheUpdateSeesTheStateOfBeforeOrAfterIt) {
  const std::string db = freshDatabase(0);
  const pid_t update = startUpdate(db);
  std::vector<std::string> seen;
  int status = 0;
  do {
    char flags[32] = {};
    EXPECT_EQ(GetAlgMinSysVer(db.c_str(), flags, sizeof flags, 0, nullptr), 0);
    seen.emplace_back(flags);
  } while (waitpid(update, &status, WNOHANG) == 0);
  EXPECT_EQ(status, 0);
  char flags[32] = {};
  EXPECT_EQ(GetAlgMinSysVer(db.c_str(), flags, sizeof flags, 0, nullptr), 0);
  EXPECT_EQ(std::string(flags), kAfter);
  int before = 0;
  for (const std::string& state : seen) {
    EXPECT_TRUE(state == kBefore || state == kAfter) << state;
    before += state == kBefore ? 1 : 0;
  }
  std::printf("%zu reads during the update, %d of them before it\n", seen.size(), before);
}

}  // namespace
}  // namespace vantrel
