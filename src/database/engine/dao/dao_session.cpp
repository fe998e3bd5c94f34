// The Jet engine of Windows, reached through DAO.
#include <utility>

#include "database/engine/backend.h"
#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/dao_backend.h"
#include "database/engine/dao/db_engine.h"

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

void startDaoEngine() {
  if (session == nullptr) session = new JetSession();
}

// Every database export ends here, on its own thread: the time to balance what a shutdown
// on another thread left of this thread's COM.
void stopDaoEngine() noexcept {
  delete std::exchange(session, nullptr);
  dao::balanceLeftApartments();
}

void forgetDaoEngine() noexcept { dao::forgetLeftApartments(); }

std::unique_ptr<Connection> openDaoConnection(const std::string& path, OpenMode mode) {
  startDaoEngine();
  // Only now: a machine without the engine still opens SQLite files.
  if (!session->engine.isSet()) session->engine = dao::createDbEngine();
  return std::make_unique<dao::DaoJetDatabase>(session->engine, path, mode == OpenMode::ReadOnly);
}

}  // namespace vantrel::database
