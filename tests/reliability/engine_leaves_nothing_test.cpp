#include <gtest/gtest.h>

#include <new>
#include <string>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine.h"
#include "database/engine/recordset.h"
#include "reliability/leaves_nothing.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"

namespace vantrel {
namespace {

using database::Database;
using database::OpenMode;

// What a database export does with the engine, on each way it can end: open, read, close,
// shut down; the failures are raised and the export shuts the engine down after them.
void readSchema(const std::string& path, OpenMode mode) {
  try {
    Database db;
    db.open(path, mode);
    database::Recordset rows(db);
    rows.open("SELECT SubjectArea FROM Schema");
    while (!rows.isEOF()) {
      (void)rows.getFieldValue("SubjectArea");
      rows.moveNext();
    }
    db.close();
  } catch (const database::DatabaseException&) {
  } catch (const std::bad_alloc&) {
  }
  database::shutdownEngine();
}

TEST(LeavesNothing, DatabaseEngine) {
  const test::TempDir dir;
  const std::string example = test::createExampleDatabase(dir.file("example.db"));
  const std::string text = dir.write("notes.txt", std::string(2048, 'n'));
  const std::string missing = dir.file("missing.db");
  test::expectEachLeavesNothing({
      {"read", [&] { readSchema(example, OpenMode::ReadOnly); }},
      {"read for writing", [&] { readSchema(example, OpenMode::ReadWrite); }},
      {"missing file", [&] { readSchema(missing, OpenMode::ReadOnly); }},
      {"not a database", [&] { readSchema(text, OpenMode::ReadWrite); }},
      {"left open at shutdown",
       [&] {
         static Database leftOpen;  // as after a failure raised past the export
         leftOpen.open(example, OpenMode::ReadWrite);
         database::shutdownEngine();
       }},
  });
}

}  // namespace
}  // namespace vantrel
