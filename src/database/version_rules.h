#pragma once

#include <cstdint>

#include "database/engine/variant.h"

namespace vantrel::database {

// How the exports read and judge a database's versions, shared with the database check.

// Both texts exactly as the host's databases have always been queried.
inline constexpr const char* kVersionQuery =
    "SELECT DISTINCT Schema.SubjectArea, Schema.MajorVersion, Schema.MinorVersion  FROM Schema";
inline constexpr const char* kBuildQuery =
    "SELECT DISTINCT Schema.BuildVersion, Schema.BuildType FROM Schema WHERE "
    "Schema.SubjectArea = 'DB_VERSION'";

// A version or build number as the exports read it: an integer of 32 bits or fewer, signed
// or not, by its value; any other value by its 32-bit integer slot, which holds 0.
std::int32_t versionNumberOf(const Variant& value);

// Whether a field value is read by versionNumberOf as the number it holds.
bool isIntegerVersion(const Variant& value);

// Whether the version query reads the build number and type too.
bool meetsBuildThreshold(int major, int minor);

// "%d.%d" read back as a decimal number: 1.10 is 1.1, and -1.-1 is -1.
double schemaVersionNumber(int major, int minor);

// The lowest schema versions at which the installed-algorithm update runs: that of
// VANTREL_FAMILY_MZ, and that of every other family.
inline constexpr double kMzVersionGate = 4.0;
inline constexpr double kVersionGate = 1.1;

// The lowest schema version at which the installed-algorithm update of the family runs.
double versionGate(int family);

// Whether the installed-algorithm update of the family runs at this schema version.
bool passesVersionGate(int major, int minor, int family);

}  // namespace vantrel::database
