/*
 * Takes a database, an algorithm folder and a server library through the tool's path-taking
 * commands, with names outside ASCII. The test builds its files from one parameter, creates the
 * database with init-db, then runs the other commands on it. Paths stay std::filesystem objects
 * until they go onto the UTF-8 command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "tool_runner.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

fs::path fromUtf8(const std::string& name) { return {std::u8string(name.begin(), name.end())}; }

// A char pointer may read the storage of any type, so the cast is well defined.
std::string asBytes(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Names beyond ASCII reach every command that takes a path: on Windows one that the code
// page (here 1252) holds, and one that it cannot, which the library is given by its short
// name. Elsewhere both are plain bytes.
class ToolNames : public testing::TestWithParam<std::string> {
 protected:
  TempDir dir_;
};

TEST_P(ToolNames, EveryCommandThatTakesAPathTakesTheName) {
  const fs::path base = dir_.path() / fromUtf8(GetParam());
  // The += works in place and adds no separator, so each name is built on a copy of base.
  const std::string db = inQuotes(utf8(fs::path(base) += u8".db"));
  const fs::path algorithms = fs::path(base) += u8"-algs";
  fs::create_directory(algorithms);
  std::ofstream(algorithms / fromUtf8(GetParam() + ".elf")) << "elf";
  const fs::path server = fs::path(base) += u8".dll";
  fs::copy_file(VANTREL_SERVER_UNREGISTERS, server);

  const ToolRun init = runToolUtf8("--json init-db " + db);
  ASSERT_EQ(init.status, 0) << init.out << init.err;
  EXPECT_FALSE(fs::exists(fs::path(base) += u8".db.new"));

  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {"db-version --build " + db, 0},
      {"min-sys-ver " + db + " --family 0", 0},
      {"update-algs " + db + " " + inQuotes(utf8(algorithms)) + " --family 0", 0},
      {"is-access2000 " + db, 1},
      {"check-db " + db, 0},
      {"find SQLite " + db, 0},
      {"file-date " + db + " --which modified", 0},
      {"unregister " + inQuotes(utf8(server)), 0},
      {"encrypt text --key-file " + db, 0},
  };
  for (const auto& c : cases) {
    const ToolRun run = runToolUtf8("--json --no-dialogs " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out << run.err;
    EXPECT_FALSE(jsonLines(run.out).empty()) << c.arguments;
  }
  // The loop has already run this update, yet one matching .elf file must still be reported as 1.
  const ToolRun update = runToolUtf8("--json update-algs " + db + " " +
                                     inQuotes(utf8(algorithms)) + " --family 0");
  EXPECT_EQ(jsonObject(update.out).value("flagged", -1), 1) << update.out;
}

// GoogleTest allows only ASCII letters, digits and underscores in test names, so the name comes
// from the index, not from the parameter.
INSTANTIATE_TEST_SUITE_P(Names, ToolNames,
                         testing::Values(asBytes(u8"ünïcödé"), asBytes(u8"Ωμέγα-名前")),
                         [](const auto& name) { return name.index == 0 ? "InTheCodePage" : "Beyond"; });

}  // namespace
}  // namespace vantrel::test
