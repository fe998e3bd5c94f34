#pragma once

#include <new>
#include <utility>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine.h"
#include "frame/database_report.h"
#include "vantrel.h"

namespace vantrel::database {

// Whether the catch-all path shuts the engine down too. The version query does, as on its
// other paths; the lookup and the update leave the engine running on it, until the next
// database export or the library's unload.
enum class EngineOnUnknownFailure { ShutDown, LeftRunning };

// How one database export's boundary differs from the others', named at its call.
struct DatabaseBoundary {
  frame::ReportSuffix memorySuffix = frame::ReportSuffix::MemoryException;
  EngineOnUnknownFailure onUnknownFailure = EngineOnUnknownFailure::ShutDown;
};

// The boundary of the exports that read or write the schema database: runs work(database)
// and gives its result, or -1 after the report of an engine or memory failure; then closes
// the database and shuts the engine down. A failure of any other class is reported, the
// database closed (the engine shut down as the boundary says) and raised again.
template <typename Work>
int withDatabase(const char* dbPath, void* ownerWindow, const DatabaseBoundary& boundary,
                 Work&& work) {
  Database db;
  int result = VANTREL_FAILED;
  try {
    result = std::forward<Work>(work)(db);
  } catch (const DatabaseException& failure) {
    frame::ReportDatabaseException(failure, frame::ReportSuffix::DaoException, dbPath, ownerWindow);
  } catch (const std::bad_alloc& failure) {
    frame::ReportDatabaseException(failure, boundary.memorySuffix, dbPath, ownerWindow);
  } catch (...) {
    frame::reportUnknownException(dbPath, ownerWindow);
    db.closeQuietly();
    if (boundary.onUnknownFailure == EngineOnUnknownFailure::ShutDown) shutdownEngine();
    throw;
  }
  db.closeQuietly();
  shutdownEngine();
  return result;
}

}  // namespace vantrel::database
