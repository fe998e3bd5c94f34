#include "reliability/leaves_nothing.h"

#include <gtest/gtest.h>

#include "support/process_resources.h"
#include "support/recording_platform.h"

namespace vantrel::test {

void expectEachLeavesNothing(const std::vector<PathCall>& calls) {
  const RecordingPlatform quiet;  // message boxes are recorded, not shown
  for (const auto& [path, call] : calls) {
    // The system keeps some things it opens on first use (Wine two handles on the first
    // open of a folder): only what a repeated call leaves is the call's.
    call();
    const ProcessResources before = takeProcessResources();
    call();
    const ProcessResources after = takeProcessResources();
    EXPECT_EQ(before, after) << path << " left behind:\n" << describeChange(before, after);
  }
}

}  // namespace vantrel::test
