/*
 * Runs the real platform's file search on a temporary folder and checks both the names it hands to
 * the callback and the code it ends with. That code tells an exhausted search from one without a
 * match and from a missing folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace vantrel::platform {
namespace {

class DirectorySearchTest : public testing::Test {
 protected:
  // Sorts the names, since a file system promises no order. The comparison is by character code,
  // so "UPPER.ELF" comes before "abc.elf".
  static std::vector<std::string> search(const std::string& text, ErrorCode& last) {
    std::vector<std::string> names;
    last = systemPlatform().findFiles(text.c_str(),
                                      [&](const char* name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempDir dir_;
};

TEST_F(DirectorySearchTest, MatchesThePatternCaseInsensitivelyDirectoriesIncluded) {
  dir_.write("abc.elf", "");
  dir_.write("UPPER.ELF", "");
  dir_.write("other.txt", "");
  dir_.write("abc.elfx", "");
  std::filesystem::create_directory(dir_.path() / "old.elf");

  ErrorCode last = 0;
  const auto names = search(dir_.path().string() + "\\*.elf", last);
  // The normal end of a search that found something is a code too, not zero.
  EXPECT_EQ(last, error::kNoMoreFiles);
#ifdef _WIN32
  // Windows matches the short 8.3 name too, which cuts a longer extension to three letters.
  EXPECT_EQ(names, (std::vector<std::string>{"UPPER.ELF", "abc.elf", "abc.elfx", "old.elf"}));
#else
  // Here "abc.elfx" stays out, as the pattern must match the whole name.
  EXPECT_EQ(names, (std::vector<std::string>{"UPPER.ELF", "abc.elf", "old.elf"}));
#endif
}

TEST_F(DirectorySearchTest, QuestionMarkMatchesOneCharacter) {
  dir_.write("a1.elf", "");
  dir_.write("a12.elf", "");
  ErrorCode last = 0;
  // The '?' stands for exactly one character, so "a12.elf" is left out.
  EXPECT_EQ(search(dir_.path().string() + "/a?.elf", last), (std::vector<std::string>{"a1.elf"}));
}

TEST_F(DirectorySearchTest, NoMatchIsFileNotFoundAndMissingFolderIsPathNotFound) {
  dir_.write("other.txt", "");
  ErrorCode last = 0;
  EXPECT_TRUE(search(dir_.path().string() + "\\*.elf", last).empty());
  EXPECT_EQ(last, error::kFileNotFound);

  EXPECT_TRUE(search(dir_.path().string() + "\\missing\\*.elf", last).empty());
  EXPECT_EQ(last, error::kPathNotFound);
}

}  // namespace
}  // namespace vantrel::platform
