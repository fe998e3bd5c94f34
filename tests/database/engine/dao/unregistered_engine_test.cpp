// Without the engine registered. Runs alone: it takes the test engine's registration away
// from the whole Wine prefix for a moment.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/com_api.h"
#include "database/engine/dao/db_engine.h"
#include "database/export_fixture.h"
#include "vantrel.h"

namespace vantrel::database::dao {
namespace {

// Unregisters the test engine and registers it again at the end.
class EngineUnregistered {
 public:
  // The module stays loaded for the object's whole life, because the destructor needs its entry
  // point to register the engine again.
  EngineUnregistered() : module_(LoadLibraryA(VANTREL_FAKE_DAO)) {
    if (module_ == nullptr) throw std::runtime_error("the test engine does not load");
    run("DllUnregisterServer");
  }
  // A copy would register the engine and free the module a second time.
  EngineUnregistered(const EngineUnregistered&) = delete;
  EngineUnregistered& operator=(const EngineUnregistered&) = delete;
  ~EngineUnregistered() {
    // Must come before FreeLibrary, since the code it runs is in the module.
    run("DllRegisterServer");
    FreeLibrary(module_);
  }

 private:
  void run(const char* entry) const {
    using Entry = HRESULT(STDAPICALLTYPE*)();
    // The step through void* avoids a direct cast between unrelated function pointer types, which
    // GCC warns about.
    const auto function =
        reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, entry)));
    // An entry point that is not there and one that reports failure end alike, in an exception
    // carrying the entry's name.
    if (function == nullptr || FAILED(function())) throw std::runtime_error(entry);
  }

  HMODULE module_;
};

TEST(UnregisteredEngine, CreatingTheEngineSaysItIsNotRegistered) {
  const ComApartment apartment;
  // Declared after the apartment, so the registration is back before COM closes.
  const EngineUnregistered unregistered;
  const std::optional<std::string> description =
      test::failureOf([] { static_cast<void>(createDbEngine()); });
  ASSERT_TRUE(description) << "no failure";
  EXPECT_NE(description->find("DAO.DBEngine.36) is not registered"), std::string::npos)
      << *description;
}

class UnregisteredExports : public test::DatabaseExportTest {};

TEST_F(UnregisteredExports, EveryDatabaseExportReportsTheMissingEngine) {
  // Database and folder are in place before the engine goes, so the only thing the exports can
  // miss is the engine.
  const std::string path = jetExample();
  const std::string algDir = dir_.path().string();
  const EngineUnregistered unregistered;
  int n[5] = {};
  char text[16] = {};
  // The calls share n and text for their outputs, as only the result and the box are checked.
  const struct {
    const char* name;
    std::function<int()> call;
  } exports[] = {
      {"GetDbVersionNumbers",
       [&] { return GetDbVersionNumbers(path.c_str(), &n[0], &n[1], &n[2], &n[3], window()); }},
      {"GetDbVersionNumbersV2",
       [&] {
         return GetDbVersionNumbersV2(path.c_str(), &n[0], &n[1], &n[4], text, &n[2], &n[3],
                                      window());
       }},
      {"GetAlgMinSysVer",
       [&] { return GetAlgMinSysVer(path.c_str(), text, sizeof text, 0, window()); }},
      {"UpdateDbForInstalledAlgs",
       [&] { return UpdateDbForInstalledAlgs(path.c_str(), algDir.c_str(), 0, 1, window()); }},
  };
  // Each export has to fail by itself: no call may leave a running engine for the next one, and
  // clearing the boxes keeps the count at one per call.
  for (const auto& e : exports) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.call(), -1);
    expectOneBox(daoReport("The DAO 3.6 database engine (DAO.DBEngine.36) is not registered on "
                           "this machine; it is needed to open Jet databases.",
                           path),
                 "Vantrel.dll Database Error");
    EXPECT_FALSE(database::isEngineRunning());
    platform_.boxes.clear();
  }
}

}  // namespace
}  // namespace vantrel::database::dao
