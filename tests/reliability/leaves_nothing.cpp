#include "reliability/leaves_nothing.h"

#include <gtest/gtest.h>

#include <stdexcept>

#ifdef _WIN32
#include <objbase.h>
#endif

#include "database/engine/engine.h"
#include "support/process_resources.h"
#include "support/recording_platform.h"

namespace vantrel::test {
namespace {

// The runtime of the Windows build creates two lasting handles on the first exception
// thrown in the process, and COM lasting handles and modules on its first initialisation,
// which the engine makes at its start. Both are done once here, so that each path is
// measured on its first call: a repeated call could hide a leak, as when a leaked handle
// makes its open fail.
void primeProcess() {
  static const bool primed = [] {
#ifdef _WIN32
    if (SUCCEEDED(CoInitialize(nullptr))) CoUninitialize();
#endif
    try {
      throw std::runtime_error("primed");
    } catch (const std::runtime_error&) {
      return true;
    }
  }();
  (void)primed;
}

}  // namespace

void expectEachLeavesNothing(const std::vector<PathCall>& calls) {
  primeProcess();
  const RecordingPlatform quiet;  // message boxes are recorded, not shown
  for (const auto& [path, call] : calls) {
    const ProcessResources before = takeProcessResources();
    call();
    const ProcessResources after = takeProcessResources();
    EXPECT_EQ(before, after) << path << " left behind:\n" << describeChange(before, after);
    EXPECT_FALSE(database::isEngineRunning()) << path << " left the engine running";
    EXPECT_EQ(database::openDatabaseCount(), 0U) << path << " left a database open";
    database::shutdownEngine();
  }
}

}  // namespace vantrel::test
