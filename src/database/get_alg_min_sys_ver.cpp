#include <algorithm>
#include <cstring>
#include <string>

#include "database/database_boundary.h"
#include "database/engine/database.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/equipment_family.h"
#include "database/variant_to_text.h"
#include "frame/assertion.h"
#include "frame/caller_boundary.h"
#include "vantrel.h"

namespace {

using namespace vantrel;
using namespace vantrel::database;

// The first row's MinSysVer; 0 with the empty text when the query gives no row.
int readMinSysVer(Database& db, const char* queryName, char* outBuf, unsigned int outSize) {
  QueryDef query(db);
  query.open(queryName);
  Recordset rows(db);
  rows.open(query);
  int result = VANTREL_FAILED;
  if (rows.isEOF()) {
    result = VANTREL_OK;
  } else {
    rows.moveFirst();
    if (!rows.isEOF()) {
      const std::string text = VariantToText(rows.getFieldValue("MinSysVer"));
      // The buffer is zero-filled, so the byte after the copied text terminates it.
      const std::size_t copied = std::min<std::size_t>(text.size(), outSize - 1);
      std::memcpy(outBuf, text.data(), copied);  // NOLINT(bugprone-not-null-terminated-result)
      VANTREL_ASSERT(outBuf[copied] == '\0');
      result = VANTREL_OK;
    }
  }
  rows.close();
  query.close();
  return result;
}

int lookUpMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize, int family,
                    void* ownerWindow) {
  // Outside the contract: there is no room even for the terminating zero.
  if (outSize == 0) return VANTREL_FAILED;
  std::memset(outBuf, 0, outSize);
  const char* queryName = equipmentFamilyQueries(family).highestSysVer;
  const DatabaseBoundary boundary{.memorySuffix = frame::ReportSuffix::MemoryException,
                                  .onUnknownFailure = EngineOnUnknownFailure::LeftRunning};
  return withDatabase(dbPath, ownerWindow, boundary, [&](Database& db) {
    db.open(dbPath, OpenMode::ReadOnly);
    return readMinSysVer(db, queryName, outBuf, outSize);
  });
}

}  // namespace

extern "C" int GetAlgMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize, int family,
                               void* ownerWindow) {
  return frame::acrossBoundary(
      [&] { return lookUpMinSysVer(dbPath, outBuf, outSize, family, ownerWindow); });
}
