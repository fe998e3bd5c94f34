#pragma once

#include <string>

#include "database/engine/database.h"
#include "inspect/finding.h"

namespace vantrel::inspect {

// The schema version as the exports read it: -1.-1 without a DB_VERSION row; not read at
// all when the version queries fail.
struct SchemaVersion {
  int major = -1;
  int minor = -1;
  bool read = true;
  [[nodiscard]] std::string text() const;
};

// The Schema table as the version queries read it: its rows DB_VERSION and
// MIN_KVWIN_VERSION, their numbers and, at or above the build threshold, the build.
SchemaVersion checkSchemaTable(database::Database& db, Findings& findings);

}  // namespace vantrel::inspect
