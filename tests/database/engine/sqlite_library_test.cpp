#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// Runs SQL on its own connection; gives the first column of the last row, or the error.
std::string run(const std::string& path, const char* sql) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open(path.c_str(), &opened);
  const std::unique_ptr<sqlite3, Closer> db(opened);
  if (status != SQLITE_OK) return "error: " + std::string(sqlite3_errmsg(db.get()));
  std::string value;
  const auto collect = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0];
    return 0;
  };
  if (sqlite3_exec(db.get(), sql, collect, &value, nullptr) != SQLITE_OK) {
    return "error: " + std::string(sqlite3_errmsg(db.get()));
  }
  return value;
}

// The engine is built on whichever SQLite the platform's build provides: the same version
// everywhere, and on Windows working through the system's own file layer.
TEST(SqliteLibrary, IsTheExpectedVersionAndKeepsDataInAFile) {
  EXPECT_EQ(std::string(sqlite3_libversion()), VANTREL_SQLITE_VERSION);

  const vantrel::test::TempDir dir;
  const std::string path = dir.file("data.db");
  EXPECT_EQ(run(path, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('kept')"), "");
  EXPECT_EQ(run(path, "SELECT v FROM t"), "kept");
}

}  // namespace
