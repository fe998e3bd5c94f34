#include <string>

#include "database/collect_file_names.h"
#include "database/database_boundary.h"
#include "database/engine/database.h"
#include "database/engine/query_def.h"
#include "database/equipment_family.h"
#include "database/read_schema_versions.h"
#include "database/version_rules.h"
#include "frame/caller_boundary.h"
#include "frame/database_report.h"
#include "frame/message_box.h"
#include "frame/scratch_buffers.h"
#include "platform/platform.h"
#include "vantrel.h"

namespace {

using namespace vantrel;
using namespace vantrel::database;

void executeQuery(Database& db, const char* name) {
  QueryDef query(db);
  query.open(name);
  query.execute();
  query.close();
}

// Every name is one execution of the one prepared set-flag query.
void setFlags(Database& db, const char* setFlagQuery, const FileNameList& names) {
  const std::size_t count = names.size();
  QueryDef setFlag(db);
  setFlag.open(setFlagQuery);
  for (std::size_t i = 0; i < count; ++i) {
    setFlag.setParamValue(0, platform::currentPlatform().upperCase(names[i]));
    setFlag.execute();
  }
  setFlag.close();
}

// Searches the directory, then clears and sets the flags; 0, or -1 after a report.
int recordInstalledAlgorithms(Database& db, const char* dbPath, const char* algDir,
                              const FamilyQueries& queries, int clearFirst, void* ownerWindow) {
  FileNameList names;
  const char* const patterns[] = {"*.elf", nullptr};
  if (!CollectFileNames(algDir, names, patterns)) {
    frame::showMessageBox(
        ownerWindow, frame::formatMessage("Unable to enumerate files in directory: \"%s\"", algDir),
        frame::kErrorTitle);
    return VANTREL_FAILED;
  }
  db.open(dbPath, OpenMode::ReadWrite);
  if (clearFirst != 0) executeQuery(db, queries.clearAll);
  setFlags(db, queries.setFlag, names);
  // Commits every flag at once; a failing commit is reported like a failing query.
  db.close();
  return VANTREL_OK;
}

int updateInstalledFlags(const char* dbPath, const char* algDir, int family, int clearFirst,
                         void* ownerWindow) {
  const FamilyQueries queries = equipmentFamilyQueries(family);
  int major = -1;
  int minor = -1;
  int minHostMajor = -1;
  int minHostMinor = -1;
  // The version query, as GetDbVersionNumbers makes it, shows its own reports and shuts the
  // engine down itself. Called inside the library, so that what it lets pass unwinds this
  // call too.
  if (ReadSchemaVersions(dbPath, &major, &minor, nullptr, nullptr, &minHostMajor, &minHostMinor,
                         ownerWindow) != VANTREL_OK) {
    return VANTREL_FAILED;
  }
  if (!passesVersionGate(major, minor, family)) return VANTREL_OK;
  const DatabaseBoundary boundary{.memorySuffix = frame::ReportSuffix::MemoryExceptionWithStop,
                                  .onUnknownFailure = EngineOnUnknownFailure::LeftRunning};
  return withDatabase(dbPath, ownerWindow, boundary, [&](Database& db) {
    return recordInstalledAlgorithms(db, dbPath, algDir, queries, clearFirst, ownerWindow);
  });
}

}  // namespace

extern "C" int UpdateDbForInstalledAlgs(const char* dbPath, const char* algDir, int family,
                                        int clearFirst, void* ownerWindow) {
  return frame::acrossBoundary(
      [&] { return updateInstalledFlags(dbPath, algDir, family, clearFirst, ownerWindow); });
}
