/*
 * Reads the Schema table through the version query and reports what would mislead the version
 * exports. One pass over the query fills a VersionRow for each of two subject areas, and the rows
 * are then judged for absence, repetition and numbers that are not integers. The major and minor
 * numbers found decide whether the build query is checked too. A DatabaseException from either
 * query becomes an error finding, and the SchemaVersion handed back tells later checks whether a
 * version was read.
 */
#include "inspect/schema_table_check.h"

#include "database/engine/database_exception.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "database/version_rules.h"
#include "inspect/variant_description.h"

namespace vantrel::inspect {
namespace {

using database::Recordset;
using database::Variant;

constexpr const char* kSchemaTable = "table Schema";
constexpr const char* kSchemaLayout =
    "Schema (SubjectArea TEXT, MajorVersion INTEGER, MinorVersion INTEGER, BuildVersion "
    "INTEGER, BuildType TEXT)";

// The rows of one subject area as the version query reads them: the last one wins.
struct VersionRow {
  // The name is kept as a pointer and not copied, so it must outlive the row; the string literals
  // passed in checkSchemaTable do.
  explicit VersionRow(const char* name) : subjectArea(name) {}
  const char* subjectArea;
  // Zero means that major and minor were never filled, so count has to be looked at before them.
  int count = 0;
  Variant major;
  Variant minor;
};

std::string rowName(const VersionRow& row) { return std::string("Schema row ") + row.subjectArea; }

// The exports read a version number as an integer of up to 32 bits, whatever the field holds.
void checkInteger(const VersionRow& row, const char* field, const Variant& value,
                  Findings& findings) {
  if (database::isIntegerVersion(value)) return;
  findings.error(rowName(row) + ", " + field,
                 "is " + describeValue(value) + ", not an integer: the exports read it as " +
                     std::to_string(database::versionNumberOf(value)),
                 "store an integer");
}

// A missing row ends the check at once, since its numbers hold nothing to judge. A repeated row
// does not: the integer checks go on with the numbers of the last row read.
void checkRow(const VersionRow& row, const char* missingMeans, Findings& findings) {
  if (row.count == 0) {
    findings.error(rowName(row), std::string("is missing: ") + missingMeans,
                   std::string("insert the row ") + row.subjectArea + " with its numbers");
    return;
  }
  if (row.count > 1) {
    findings.warning(rowName(row),
                     "appears " + std::to_string(row.count) +
                         " times with different numbers: the last one read, " +
                         std::to_string(database::versionNumberOf(row.major)) + "." +
                         std::to_string(database::versionNumberOf(row.minor)) +
                         ", wins",
                     "keep one row");
  }
  checkInteger(row, "MajorVersion", row.major, findings);
  checkInteger(row, "MinorVersion", row.minor, findings);
}

// Reads every row of the version query; false after a finding when it cannot.
bool readVersionRows(database::Database& db, VersionRow& version, VersionRow& minHost,
                     Findings& findings) {
  // The try spans the opening, the stepping and the field reads, so a DatabaseException from one
  // of them is reported the same way.
  try {
    Recordset rows(db);
    rows.open(database::kVersionQuery);
    if (rows.isEOF()) {
      findings.error(kSchemaTable,
                     "holds no rows: the version queries report that the database has no "
                     "version number",
                     "insert the rows DB_VERSION and MIN_KVWIN_VERSION");
      return false;
    }
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
      const std::string subjectArea = database::VariantToText(rows.getFieldValue("SubjectArea"));
      // Each match overwrites the numbers before it: with DB_VERSION rows 4.0 and then 4.2, count
      // ends at 2 and the version is 4.2. Rows of other subject areas are passed over.
      for (VersionRow* row : {&version, &minHost}) {
        if (subjectArea != row->subjectArea) continue;
        ++row->count;
        row->major = rows.getFieldValue("MajorVersion");
        row->minor = rows.getFieldValue("MinorVersion");
      }
    }
  } catch (const database::DatabaseException& failure) {
    findings.error(kSchemaTable, "cannot be read by the version queries: " + failure.description(),
                   std::string("create the table ") + kSchemaLayout);
    return false;
  }
  return true;
}

// Adds findings and nothing else: the version already read stands, whatever the build query gives.
void checkBuild(database::Database& db, const SchemaVersion& version, Findings& findings) {
  const std::string where = "Schema row DB_VERSION";
  const std::string because = "at version " + version.text() + " GetDbVersionNumbersV2 reads ";
  try {
    Recordset rows(db);
    rows.open(database::kBuildQuery);
    if (rows.isEOF()) return;  // a DB_VERSION row was read: another reader changed the file
    rows.moveFirst();
    const Variant build = rows.getFieldValue("BuildVersion");
    if (!database::isIntegerVersion(build)) {
      findings.error(where + ", BuildVersion",
                     "is " + describeValue(build) + ": " + because + "the build number and gets " +
                         std::to_string(database::versionNumberOf(build)),
                     "store the build number");
    }
    const Variant type = rows.getFieldValue("BuildType");
    if (type.type == database::vt::kNull) {
      findings.error(where + ", BuildType",
                     "is null: " + because + "the build type and gets the text \"" +
                         database::VariantToText(type) + "\"",
                     "store the build type, for instance Release");
    }
  } catch (const database::DatabaseException& failure) {
    findings.error(kSchemaTable, "cannot be read by the build query: " + failure.description(),
                   std::string("add the columns of ") + kSchemaLayout);
  }
}

}  // namespace

// Plain decimal numbers without padding: 4 and 10 give "4.10", and the defaults give "-1.-1".
std::string SchemaVersion::text() const {
  return std::to_string(major) + "." + std::to_string(minor);
}

SchemaVersion checkSchemaTable(database::Database& db, Findings& findings) {
  VersionRow version("DB_VERSION");
  VersionRow minHost("MIN_KVWIN_VERSION");
  // The version queries fail here, and so does the update: there is no version to tell.
  if (!readVersionRows(db, version, minHost, findings)) return {.read = false};
  // Both rows are checked before the return for a missing DB_VERSION, so that its absence does not
  // hide a finding on the other row.
  checkRow(version, "the version queries give the schema version -1.-1", findings);
  checkRow(minHost, "the version queries give the minimum host version -1.-1", findings);
  if (version.count == 0) return {};  // -1.-1, as the exports give it
  // Converted by the same function as in the messages, so a value reported as no integer goes on
  // as the number named there.
  const SchemaVersion read{database::versionNumberOf(version.major),
                           database::versionNumberOf(version.minor), true};
  if (database::meetsBuildThreshold(read.major, read.minor)) checkBuild(db, read, findings);
  return read;
}

}  // namespace vantrel::inspect
