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
  EXPECT_EQ(os.engineText("caf\xE9.db"), "caf\xC3\xA9.db");
#else
  EXPECT_EQ(os.upperCase("caf\xC3\xA9.elf"), "CAF\xC3\xA9.ELF");
  EXPECT_EQ(os.engineText("caf\xE9.db"), "caf\xE9.db");
#endif
}

// The engine's texts are UTF-8: converted from and to the code page on Windows, where a
// character that the code page lacks becomes its default character; bytes elsewhere.
TEST(Text, ConvertsBetweenTheCodePageAndTheEnginesTexts) {
  Platform& os = systemPlatform();
  using namespace std::string_literals;
  const struct {
    std::string host, engine;
  } cases[] = {
      {"", ""},
      {"a\0b"s, "a\0b"s},
#ifdef _WIN32
      {"caf\xE9 \xC4"
       "1",
       "caf\xC3\xA9 \xC3\x84"
       "1"},
#else
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE9", "\xE9"},
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os.engineText(c.host), c.engine);
    EXPECT_EQ(os.hostText(c.engine), c.host);
  }
#ifdef _WIN32
  EXPECT_EQ(os.hostText("\xCE\xA9 \xE2\x82\xAC"), "? \x80");  // omega, euro sign
#endif
}

}  // namespace
}  // namespace vantrel::platform
