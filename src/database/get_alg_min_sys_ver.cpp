#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/equipment_family.h"
#include "database/variant_to_text.h"
#include "frame/assertion.h"
#include "frame/caller_boundary.h"
#include "frame/database_report.h"
#include "vantrel.h"

namespace {

using namespace vantrel;
using namespace vantrel::database;

int lookUpMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize, int family,
                    void* ownerWindow) {
  // Outside the contract: there is no room even for the terminating zero.
  if (outSize == 0) return VANTREL_FAILED;
  std::memset(outBuf, 0, outSize);
  int result = VANTREL_FAILED;
  const char* queryName = equipmentFamilyQueries(family).highestSysVer;
  Database db;
  try {
    db.open(dbPath, OpenMode::ReadOnly);
    QueryDef query(db);
    query.open(queryName);
    Recordset rows(db);
    rows.open(query);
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
  } catch (const DatabaseException& failure) {
    frame::ReportDatabaseException(failure, frame::ReportSuffix::DaoException, dbPath, ownerWindow);
  } catch (const std::bad_alloc& failure) {
    frame::ReportDatabaseException(failure, frame::ReportSuffix::MemoryException, dbPath,
                                   ownerWindow);
  } catch (...) {
    frame::reportUnknownException(dbPath, ownerWindow);
    db.closeQuietly();
    throw;
  }
  db.closeQuietly();
  shutdownEngine();
  return result;
}

}  // namespace

extern "C" int GetAlgMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize, int family,
                               void* ownerWindow) {
  return frame::acrossBoundary(
      [&] { return lookUpMinSysVer(dbPath, outBuf, outSize, family, ownerWindow); });
}
