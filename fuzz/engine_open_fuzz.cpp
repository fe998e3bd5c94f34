// Any bytes as a schema database: the engine opens them and the version query reads what
// it can; only the database exception or exhausted memory may come out (some damaged files
// make SQLite itself answer "out of memory"; the exports report both), and shutdown leaves
// nothing open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "support/scratch_file.h"

namespace {

using namespace vantrel::database;

void readVersions(const std::string& path) {
  Database db;
  db.open(path, OpenMode::ReadOnly);
  Recordset rows(db);
  rows.open(
      "SELECT DISTINCT Schema.SubjectArea, Schema.MajorVersion, Schema.MinorVersion  FROM "
      "Schema");
  if (!rows.isEOF()) rows.moveFirst();
  for (int row = 0; row < 1000 && !rows.isEOF(); ++row) {
    (void)VariantToText(rows.getFieldValue("SubjectArea"));
    (void)rows.getFieldValue("MajorVersion");
    (void)VariantToText(rows.getFieldValue("minorversion"));
    rows.moveNext();
  }
  rows.close();
  db.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantrel::fuzz::ScratchFile file("schema.db");
  const std::string& path = file.write(data, size);
  try {
    readVersions(path);
  } catch (const DatabaseException&) {
  } catch (const std::bad_alloc&) {
  }
  shutdownEngine();
  if (isEngineRunning() || openDatabaseCount() != 0) std::abort();
  return 0;
}
