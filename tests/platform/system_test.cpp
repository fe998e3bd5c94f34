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

namespace vantrel::platform {
namespace {

// Letters beyond ASCII are the code page's own: upper-cased on Windows (code page 1252
// under Wine), left alone where the 8-bit text may be a part of a multibyte character.
TEST(Text, UpperCasesInTheSystemCodePage) {
  Platform& os = systemPlatform();
  EXPECT_EQ(os.upperCase("abc.elf"), "ABC.ELF");
  EXPECT_EQ(os.upperCase(""), "");
#ifdef _WIN32
  EXPECT_EQ(os.upperCase("caf\xE9.elf"), "CAF\xC9.ELF");
  EXPECT_EQ(os.engineFileName("caf\xE9.db"), "caf\xC3\xA9.db");
#else
  EXPECT_EQ(os.upperCase("caf\xC3\xA9.elf"), "CAF\xC3\xA9.ELF");
  EXPECT_EQ(os.engineFileName("caf\xE9.db"), "caf\xE9.db");
#endif
}

}  // namespace
}  // namespace vantrel::platform
