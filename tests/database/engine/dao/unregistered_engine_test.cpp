// Without the engine registered. Runs alone: it takes the test engine's registration away
// from the whole Wine prefix for a moment.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/com_api.h"
#include "database/engine/dao/db_engine.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
namespace {

// Unregisters the test engine and registers it again at the end.
class EngineUnregistered {
 public:
  EngineUnregistered() : module_(LoadLibraryA(VANTREL_FAKE_DAO)) {
    if (module_ == nullptr) throw std::runtime_error("the test engine does not load");
    run("DllUnregisterServer");
  }
  EngineUnregistered(const EngineUnregistered&) = delete;
  EngineUnregistered& operator=(const EngineUnregistered&) = delete;
  ~EngineUnregistered() {
    run("DllRegisterServer");
    FreeLibrary(module_);
  }

 private:
  void run(const char* entry) const {
    using Entry = HRESULT(STDAPICALLTYPE*)();
    const auto function =
        reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, entry)));
    if (function == nullptr || FAILED(function())) throw std::runtime_error(entry);
  }

  HMODULE module_;
};

TEST(UnregisteredEngine, CreatingTheEngineSaysItIsNotRegistered) {
  const ComApartment apartment;
  const EngineUnregistered unregistered;
  try {
    createDbEngine();
    ADD_FAILURE() << "no failure";
  } catch (const DatabaseException& failure) {
    EXPECT_NE(failure.description().find("DAO.DBEngine.36) is not registered"), std::string::npos)
        << failure.description();
  }
}

}  // namespace
}  // namespace vantrel::database::dao
