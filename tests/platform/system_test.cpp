#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace vantrel::platform {
namespace {

TEST(SystemVersion, AnswersForBothStructureSizes) {
  for (const std::uint32_t size : {kVersionInfoExSize, kVersionInfoSize}) {
    VersionInfo info;
    ASSERT_TRUE(systemPlatform().queryVersion(size, info)) << size;
    EXPECT_GT(info.majorVersion, 0U);
  }
}

TEST(Modules, LoadFailsForAFileThatIsNoModule) {
  const test::TempDir dir;
  const std::string text = dir.write("notes.txt", "not a module");
  EXPECT_FALSE(systemPlatform().loadModule(text.c_str()));
}

}  // namespace
}  // namespace vantrel::platform
