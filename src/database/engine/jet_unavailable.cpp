/*
 * Serves platforms without the Jet engine: opening a file throws with its path in the message,
 * while start and stop succeed with nothing to do.
 */
#include "database/engine/database_exception.h"
#include "database/engine/engine_failure.h"
#include "database/engine/jet_engine.h"

namespace vantrel::database {

std::unique_ptr<JetDatabase> openJetDatabase(const std::string& path, bool /*readOnly*/) {
  throw DatabaseException("Cannot open the database " + quoted(path) +
                          ": it is a Jet database, and the engine for those is available on "
                          "Windows only.");
}

void startJetEngine() {}

void stopJetEngine() noexcept {}

}  // namespace vantrel::database
