#include "database/engine/engine.h"

#include "database/engine/backend.h"
#include "database/engine/database.h"
#include "database/engine/open_databases.h"
#include "frame/assertion.h"
#include "frame/vantrel_app.h"

namespace vantrel::database {
namespace {

// Constant-initialised and trivially destructible: the module object's destructor shuts
// the engine down during static destruction, which must find this state intact.
constinit bool running = false;
constinit IntrusiveList<Database> openDatabases;

// The library unloads: the engine stops, and what it kept for the process goes with it.
void unloadEngine() {
  shutdownEngine();
  forgetDaoEngine();
  releaseSqlite();
}

}  // namespace

bool isEngineRunning() { return running; }

void shutdownEngine() noexcept {
  while (Database* database = openDatabases.first()) database->closeQuietly();
  stopDaoEngine();
  running = false;
}

std::size_t openDatabaseCount() { return openDatabases.size(); }

void startEngine() {
  if (running) return;
  startDaoEngine();
  frame::setUnloadHandler(&unloadEngine);
  running = true;
}

// Only an open database registers, and opening starts the engine.
void registerDatabase(Database& database) {
  VANTREL_ASSERT(running);
  openDatabases.add(database);
}

void unregisterDatabase(Database& database) { openDatabases.remove(database); }

}  // namespace vantrel::database
