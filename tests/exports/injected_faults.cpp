// Vantrel.dll with one export more, for hosts that test what reaches them: failures inside
// the library that only a test can make.
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "database/engine/engine_faults.h"
#include "support/recording_platform.h"

namespace {

// What the next failure is: 0 none, 1 memory running out, 2 a failure of no known class.
int fault = 0;

[[noreturn]] void raiseFault() {
  if (fault == 1) throw std::bad_alloc();
  throw std::runtime_error("injected");
}

// Opening a file and preparing a statement fail while a fault is set; boxes are counted.
class FaultingPlatform final : public vantrel::test::RecordingPlatform {
 public:
  vantrel::platform::Outcome<vantrel::platform::UniqueFile> openFile(
      const char* path, vantrel::platform::FileShare share) override {
    if (fault != 0) raiseFault();
    return RecordingPlatform::openFile(path, share);
  }
};

// Preparing a statement fails while a fault is set.
class FaultingEngine final : public vantrel::database::EngineFaults {
 public:
  void beforePrepare(const std::string& /*sql*/) override {
    if (fault != 0) raiseFault();
  }
};

std::unique_ptr<FaultingPlatform> platform;
FaultingEngine engineFaults;
std::unique_ptr<vantrel::database::ScopedEngineFaults> engineFaultsInstalled;

}  // namespace

// Sets the fault for the calls that follow and gives the number of message boxes shown
// since the call before.
extern "C" __declspec(dllexport) int VantrelInjectFault(int kind) {
  if (!platform) {
    platform = std::make_unique<FaultingPlatform>();
    engineFaultsInstalled = std::make_unique<vantrel::database::ScopedEngineFaults>(engineFaults);
  }
  fault = kind;
  const auto shown = static_cast<int>(platform->boxes.size());
  platform->boxes.clear();
  return shown;
}

namespace {

// A host that cannot call the export above (the tool) names the fault in the environment.
const bool kFaultFromEnvironment = [] {
  if (const char* kind = std::getenv("VANTREL_INJECTED_FAULT")) {
    VantrelInjectFault(std::atoi(kind));
  }
  return true;
}();

}  // namespace
