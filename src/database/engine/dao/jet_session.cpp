// The Jet engine of Windows, reached through DAO.
#include <utility>

#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/dao_backend.h"
#include "database/engine/dao/db_engine.h"
#include "database/engine/jet_engine.h"

namespace vantrel::database {
namespace {

// Members end in reverse: the engine object is released before COM is uninitialised.
struct JetSession {
  dao::ComApartment apartment;
  dao::Dispatch engine;
};

// On the heap and constant-initialised: the module object's destructor stops the engine
// during static destruction, when a static session could already be gone.
constinit JetSession* session = nullptr;

}  // namespace

void startJetEngine() {
  if (session == nullptr) session = new JetSession();
}

void stopJetEngine() noexcept { delete std::exchange(session, nullptr); }

std::unique_ptr<JetDatabase> openJetDatabase(const std::string& path, bool readOnly) {
  startJetEngine();
  // Only now: a machine without the engine still opens SQLite files.
  if (!session->engine.isSet()) session->engine = dao::createDbEngine();
  return std::make_unique<dao::DaoJetDatabase>(session->engine, path, readOnly);
}

}  // namespace vantrel::database
