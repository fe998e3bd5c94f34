/*
 * Checks the write fault against plain SQLite connections. Each round counts the rows, inserts one
 * under a write budget, then reopens the file without the fault and compares the count with the
 * outcome.
 */
#include "support/failing_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace vantrel {
namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

Connection open(const std::string& path) {
  sqlite3* raw = nullptr;
  // SQLite normally hands back a handle even when opening fails, and that one needs closing too,
  // so it is wrapped whatever the result.
  sqlite3_open(path.c_str(), &raw);
  return Connection(raw);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Gives the first column of the first row, or an empty string when there is no row or the
// statement could not be prepared.
std::string single(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  std::string value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    // The text belongs to the statement, so it is copied before the statement is finalized.
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return value;
}

// The fault itself, before the exports rely on it: every write budget makes a commit fail
// with the chosen code or succeed, and the file stays sound with the rows of each commit
// that succeeded.
TEST(FailingVfs, WritesFailAfterTheBudgetAndTheFileStaysSound) {
  const test::TempDir dir;
  const std::string path = dir.file("db.sqlite");
  exec(open(path).get(), "CREATE TABLE t (n INTEGER)");

  bool sawFailure = false;
  bool sawSuccess = false;
  for (const auto failure :
       {test::FailingVfs::Failure::DiskFull, test::FailingVfs::Failure::IoError}) {
    for (int allowed = 0; allowed < 12; ++allowed) {  // an insert makes 10 writes
      const std::string before = single(open(path).get(), "SELECT count(*) FROM t");
      int result = SQLITE_OK;
      bool failed = false;
      {
        // Declared before the connection, so that the connection is closed first, while the fault
        // is still in place.
        const test::FailingVfs vfs(allowed, failure);
        const Connection db = open(path);
        result = exec(db.get(), "INSERT INTO t VALUES (1)");
        failed = vfs.failed();
      }
      const Connection db = open(path);
      EXPECT_EQ(single(db.get(), "PRAGMA integrity_check"), "ok");
      const std::string after = single(db.get(), "SELECT count(*) FROM t");
      (failed ? sawFailure : sawSuccess) = true;
      if (failed) {
        // The low byte is the primary code: an extended write error such as 778 becomes 10,
        // SQLITE_IOERR.
        EXPECT_EQ(result & 0xFF,
                  failure == test::FailingVfs::Failure::DiskFull ? SQLITE_FULL : SQLITE_IOERR);
        EXPECT_EQ(after, before) << allowed;
      } else {
        EXPECT_EQ(result, SQLITE_OK);
        EXPECT_EQ(std::stoi(after), std::stoi(before) + 1) << allowed;
      }
    }
  }
  // Without both outcomes the budgets tried would have tested only one of the branches.
  EXPECT_TRUE(sawFailure && sawSuccess);
}

}  // namespace
}  // namespace vantrel
