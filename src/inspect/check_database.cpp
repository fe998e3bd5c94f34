#include "inspect/check_database.h"

#include "database/engine/database_exception.h"
#include "inspect/engine_session.h"
#include "inspect/family_queries_check.h"
#include "inspect/schema_table_check.h"
#include "inspect/version_gate_check.h"

namespace vantrel::inspect {

DatabaseCheck checkDatabase(const std::string& path, const std::vector<int>& families) {
  DatabaseCheck check;
  // Stands outside the try, so a failed open is also followed by the close and the shutdown.
  EngineSession session;
  try {
    session.db.open(path, database::OpenMode::ReadOnly);
  } catch (const database::DatabaseException& failure) {
    // The failure becomes the only finding, and opened stays false.
    check.findings.error(path, "does not open read-only as a database: " + failure.description(),
                         "check the path; the file must be an SQLite database or, on Windows, a "
                         "Jet database");
    return check;
  }
  check.opened = true;
  const SchemaVersion version = checkSchemaTable(session.db, check.findings);
  for (const int family : families) {
    checkVersionGate(version, family, check.findings);
    checkFamilyQueries(session.db, family, check.findings);
  }
  return check;
}

}  // namespace vantrel::inspect
