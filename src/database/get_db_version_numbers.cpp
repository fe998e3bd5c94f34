/*
 * Reads a database's version numbers for C callers, both entry points going through the same
 * ReadSchemaVersions inside acrossBoundary, so that an exception it raises again leaves by way of
 * passToCaller. The shorter form passes null for both build outputs, which keeps the build query
 * from running.
 */
#include "database/read_schema_versions.h"
#include "frame/caller_boundary.h"
#include "vantrel.h"

extern "C" int GetDbVersionNumbers(const char* dbPath, int* major, int* minor, int* minHostMajor,
                                   int* minHostMinor, void* ownerWindow) {
  return vantrel::frame::acrossBoundary([&] {
    return vantrel::database::ReadSchemaVersions(dbPath, major, minor, nullptr, nullptr,
                                                 minHostMajor, minHostMinor, ownerWindow);
  });
}

// Either build output may be null by itself; the four version outputs are written without a null
// check.
extern "C" int GetDbVersionNumbersV2(const char* dbPath, int* major, int* minor, int* buildVersion,
                                     char* buildType, int* minHostMajor, int* minHostMinor,
                                     void* ownerWindow) {
  return vantrel::frame::acrossBoundary([&] {
    return vantrel::database::ReadSchemaVersions(dbPath, major, minor, buildVersion, buildType,
                                                 minHostMajor, minHostMinor, ownerWindow);
  });
}
