#pragma once

namespace vantrel::database {

// The schema version, the minimum host version and, when asked for (buildVersion or
// buildType not null), the build of the database: 0, or -1 after a report. Any failure
// other than the engine's or memory's is reported and raised again.
int ReadSchemaVersions(const char* dbPath, int* major, int* minor, int* buildVersion,
                       char* buildType, int* minHostMajor, int* minHostMinor, void* ownerWindow);

}  // namespace vantrel::database
