/*
 * Checks that databaseFileKind sorts files by their first bytes into SQLite, Jet and other, and
 * keeps apart those it cannot read. One test writes short byte strings to a temporary folder and
 * asks about each; the other asks while a SQLite connection has a write transaction open on the
 * file.
 */
#include "database/engine/database_file_kind.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "jet_image.h"
#include "support/temp_dir.h"

namespace vantrel::database {
namespace {

std::string aceHeader() {
  // Both signatures have 15 characters from offset 4, so the replacement moves nothing behind
  // them.
  std::string header = jet_image::header();
  header.replace(4, 15, "Standard ACE DB");
  return header;
}

TEST(DatabaseFileKind, TheSignatureAtTheStartDecides) {
  const test::TempDir dir;
  // The SQLite case gives its length because the literal contains a zero, at which the string
  // would otherwise end. The cut Jet header keeps 4 + 15 = 19 bytes, the signature's text without
  // the byte after it.
  const struct {
    const char* name;
    std::string bytes;
    DatabaseFileKind kind;
  } cases[] = {
      {"sqlite", std::string("SQLite format 3\0rest", 20), DatabaseFileKind::Sqlite},
      {"jet", jet_image::header() + "SQLite format 3", DatabaseFileKind::Jet},
      {"ace", aceHeader(), DatabaseFileKind::Jet},
      {"cut jet signature", jet_image::header().substr(0, 19), DatabaseFileKind::Other},
      {"sqlite without its zero byte", "SQLite format 3!", DatabaseFileKind::Other},
      {"other bytes", std::string(64, '\x5A'), DatabaseFileKind::Other},
      {"empty", "", DatabaseFileKind::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(databaseFileKind(dir.write(c.name, c.bytes)), c.kind);
  }
  // Other is for files that could be read, empty ones included; a missing file and a folder are
  // Unreadable.
  EXPECT_EQ(databaseFileKind(dir.file("missing")), DatabaseFileKind::Unreadable);
  EXPECT_EQ(databaseFileKind(dir.path().string()), DatabaseFileKind::Unreadable);
}

TEST(DatabaseFileKind, AFileThatAConnectionHoldsOpenForWritingIsRead) {
  const test::TempDir dir;
  const std::string path = dir.file("held.db");
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
  // The table is committed on its own, which puts the header on disk; the insert stays uncommitted
  // and keeps the write lock.
  ASSERT_EQ(sqlite3_exec(connection, "CREATE TABLE T (A); BEGIN; INSERT INTO T VALUES (1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(databaseFileKind(path), DatabaseFileKind::Sqlite);
  // Ends the open transaction and frees the file before the folder is removed.
  sqlite3_close(connection);
}

}  // namespace
}  // namespace vantrel::database
