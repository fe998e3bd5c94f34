#include "database/read_schema_versions.h"

#include <cstring>
#include <string>

#include "database/database_boundary.h"
#include "database/engine/database.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "database/version_rules.h"
#include "frame/database_report.h"
#include "frame/message_box.h"
#include "frame/scratch_buffers.h"
#include "vantrel.h"

namespace vantrel::database {
namespace {

// The caller's own output pointers, bundled for readVersions; none is tested for null.
struct Versions {
  int* major;
  int* minor;
  int* minHostMajor;
  int* minHostMinor;
};

// Every row is read; where a key comes twice, the last row wins.
int readVersions(Database& db, const char* dbPath, const Versions& out, void* ownerWindow) {
  Recordset rows(db);
  rows.open(kVersionQuery);
  if (rows.isEOF()) {
    frame::showMessageBox(
        ownerWindow, frame::formatMessage("Database %s doesn't contain a version number.", dbPath),
        frame::kSchemaErrorTitle);
    return VANTREL_FAILED;
  }
  for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
    const std::string subjectArea = VariantToText(rows.getFieldValue("SubjectArea"));
    const int majorVersion = versionNumberOf(rows.getFieldValue("MajorVersion"));
    const int minorVersion = versionNumberOf(rows.getFieldValue("MinorVersion"));
    if (subjectArea == "DB_VERSION") {
      *out.major = majorVersion;
      *out.minor = minorVersion;
    } else if (subjectArea == "MIN_KVWIN_VERSION") {
      *out.minHostMajor = majorVersion;
      *out.minHostMinor = minorVersion;
    }
  }
  return VANTREL_OK;
}

int readBuild(Database& db, const char* dbPath, int* buildVersion, char* buildType,
              void* ownerWindow) {
  Recordset rows(db);
  rows.open(kBuildQuery);
  if (rows.isEOF()) {
    frame::showMessageBox(
        ownerWindow,
        frame::formatMessage("Database %s doesn't contain a build version number.", dbPath),
        frame::kSchemaErrorTitle);
    return VANTREL_FAILED;
  }
  rows.moveFirst();
  if (buildVersion != nullptr) *buildVersion = versionNumberOf(rows.getFieldValue("BuildVersion"));
  if (buildType != nullptr) {
    const std::string text = VariantToText(rows.getFieldValue("BuildType"));
    std::memcpy(buildType, text.c_str(), text.size() + 1);
  }
  return VANTREL_OK;
}

}  // namespace

int ReadSchemaVersions(const char* dbPath, int* major, int* minor, int* buildVersion,
                       char* buildType, int* minHostMajor, int* minHostMinor, void* ownerWindow) {
  *minHostMinor = -1;
  *minHostMajor = -1;
  *minor = -1;
  *major = -1;
  const DatabaseBoundary boundary{.memorySuffix = frame::ReportSuffix::MemoryException,
                                  .onUnknownFailure = EngineOnUnknownFailure::ShutDown};
  return withDatabase(dbPath, ownerWindow, boundary, [&](Database& db) {
    db.open(dbPath, OpenMode::ReadOnly);
    int result = readVersions(db, dbPath, {major, minor, minHostMajor, minHostMinor}, ownerWindow);
    if (result == VANTREL_OK && (buildVersion != nullptr || buildType != nullptr)) {
      if (meetsBuildThreshold(*major, *minor)) {
        result = readBuild(db, dbPath, buildVersion, buildType, ownerWindow);
      } else if (buildVersion != nullptr) {
        *buildVersion = 0;
      }
    }
    return result;
  });
}

}  // namespace vantrel::database
