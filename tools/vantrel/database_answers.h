#pragma once

#include <optional>
#include <string>

namespace vantrel::tool {

// What the version exports give for one database.
struct SchemaVersions {
  int result = 0;
  int major = 0;
  int minor = 0;
  int minHostMajor = 0;
  int minHostMinor = 0;
  int buildVersion = 0;
  // Whole, however long: the tool gives the export room for the longest one stored. Empty
  // when the build was not asked for, or its room could not be read.
  std::optional<std::string> buildType;
};

// GetDbVersionNumbersV2 with the build outputs when build is set, else GetDbVersionNumbers.
SchemaVersions readSchemaVersions(const std::string& db, bool build);

// GetAlgMinSysVer's text, whole: the room grows until the text no longer fills it.
struct MinSysVer {
  int result = 0;
  std::string text;
};
MinSysVer readMinSysVer(const std::string& db, int family);

}  // namespace vantrel::tool
