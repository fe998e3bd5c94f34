/*
 * Tests the command-line tool from outside: each test starts the real program through runTool and
 * judges it by exit status, output and error text. Databases come from the tool's own init-db and
 * are then damaged with SQL where a test needs a fault. Across the commands tested, 0 stands for
 * success, 1 for a negative answer or a finding and 2 for wrong usage, while 3, 4 and 5 tell kinds
 * of failure apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "tool_runner.h"

namespace vantrel::test {
namespace {

// GoogleTest builds a new fixture object for each test, so each has its own folder and the fixed
// file names cannot clash.
class ToolTest : public testing::Test {
 protected:
  std::string initDb() {
    std::string db = dir_.file("schema.db");
    const ToolRun run = runTool("init-db " + inQuotes(db));
    // A failed expectation does not stop the test; the path is returned all the same, and the
    // tool's error text shows the cause.
    EXPECT_EQ(run.status, 0) << run.err;
    return db;
  }
  TempDir dir_;
};

TEST_F(ToolTest, HelpListsEverySubcommandAndTheExitStatuses) {
  const ToolRun run = runTool("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* command :
       {"db-version", "min-sys-ver", "update-algs", "is-access2000", "encrypt", "decrypt", "find",
        "file-date", "os-version", "unregister", "init-db", "demo", "check-db"}) {
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
    // Each command must also answer for itself, so a name that stands in the general help but is
    // not accepted fails here.
    EXPECT_EQ(runTool(std::string(command) + " --help").status, 0) << command;
  }
  EXPECT_NE(run.out.find("Exit status"), std::string::npos);
}

TEST_F(ToolTest, UsageErrorsHaveTheirOwnStatus) {
  EXPECT_EQ(runTool("").status, 2);
  EXPECT_EQ(runTool("no-such-command").status, 2);
  EXPECT_EQ(runTool("encrypt text").status, 2) << "a key source is required";
  // The file x is never created; the unknown word after --which must be refused as wrong usage.
  EXPECT_EQ(runTool("file-date x --which yesterday").status, 2);
}

TEST_F(ToolTest, InitDbRefusesToOverwriteUnlessForced) {
  const std::string db = initDb();
  // The file exists from initDb, so the second run meets it; only --force turns the refusal into
  // success.
  EXPECT_EQ(runTool("init-db " + inQuotes(db)).status, 5);
  EXPECT_EQ(runTool("init-db --force " + inQuotes(db)).status, 0);
}

TEST_F(ToolTest, DatabaseCommandsAnswerForTheExampleDatabase) {
  const std::string db = initDb();
  const auto version = parseFlatJson(runTool("--json db-version --build " + inQuotes(db)).out);
  EXPECT_EQ(version.at("command"), "db-version");
  EXPECT_EQ(version.at("result"), "0");

  // The folder must exist first, since write creates files but no folders.
  std::filesystem::create_directory(dir_.path() / "algs");
  dir_.write("algs/abc.elf", "");
  for (const char* family : {"0", "1", "2"}) {
    // The three families share one database and one folder, and --clear is given each time, so
    // each round runs on what the previous one left.
    const ToolRun update = runTool("--json update-algs " + inQuotes(db) + " " +
                                   inQuotes(dir_.file("algs")) + " --clear --family " + family);
    EXPECT_EQ(update.status, 0) << update.err;
    const ToolRun minSys = runTool("--json min-sys-ver " + inQuotes(db) + " --family " + family);
    EXPECT_EQ(minSys.status, 0) << minSys.err;
    EXPECT_EQ(parseFlatJson(minSys.out).at("result"), "0");
  }
}

TEST_F(ToolTest, CheckDbFindsFaultsAndTellsThemByStatus) {
  const std::string db = initDb();
  const ToolRun clean = runTool("check-db " + inQuotes(db));
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_NE(clean.out.find("0 errors, 0 warnings"), std::string::npos) << clean.out;

  // createDatabase opens the existing file and runs the statement in it. The new query text has no
  // parameter, which gives the "takes 0 parameters" expected below.
  createDatabase(db,
                 "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1' "
                 "WHERE Name = 'SetAlgInstalledFlagQry'");
  const ToolRun broken = runTool("check-db " + inQuotes(db) + " --family 0");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("error: family 0, stored query \"SetAlgInstalledFlagQry\": takes 0 "
                            "parameters, but update-algs sets exactly one, the upper-cased file "
                            "name; fix: make it take one parameter, ?1, for the file name"),
            std::string::npos)
      << broken.out;

  // A missing file has a status of its own, apart from the 1 for faults found in a database that
  // could be read.
  EXPECT_EQ(runTool("check-db " + inQuotes(dir_.file("missing.db"))).status, 3);
  // Families 0 to 2 are used above; 3 is refused as wrong usage before it counts as a finding.
  EXPECT_EQ(runTool("check-db " + inQuotes(db) + " --family 3").status, 2);
  const ToolRun help = runTool("check-db --help");
  for (const char* check : {"DB_VERSION", "MIN_KVWIN_VERSION", "129", "version gate", "MinSysVer",
                            "exactly one parameter", "ATTACH", "Exit status"}) {
    EXPECT_NE(help.out.find(check), std::string::npos) << check;
  }
}

TEST_F(ToolTest, CheckDbJsonIsOneObjectPerFinding) {
  const std::string db = initDb();
  // Removes the query altogether, where the test before only changed its text.
  createDatabase(db, "DELETE FROM StoredQuery WHERE Name = 'SetAlgInstalledFlagQry'");
  const ToolRun run = runTool("--json check-db " + inQuotes(db));
  EXPECT_EQ(run.status, 1);
  std::istringstream lines(run.out);
  int errors = 0;
  int objects = 0;
  // The count is raised in the loop header, so the continue below for lines that are not errors
  // still counts them.
  for (std::string line; std::getline(lines, line); ++objects) {
    const auto finding = parseFlatJson(line);
    EXPECT_EQ(finding.at("command"), "check-db");
    for (const char* key : {"severity", "where", "what", "fix"}) EXPECT_EQ(finding.count(key), 1U);
    if (finding.at("severity") != "error") continue;
    ++errors;
    EXPECT_EQ(finding.at("where"), "family 0, stored query \"SetAlgInstalledFlagQry\"");
  }
  EXPECT_EQ(errors, 1) << run.out;
  // Three families with two lines each make 6, and the error is the seventh.
  EXPECT_EQ(objects, 7) << "a gate and a value for each family, and the error";
}

// No database exists at the path, so the command fails and would show a box. With --no-dialogs the
// title, a colon and the text must appear on standard error instead, and the text must name the
// file.
TEST_F(ToolTest, MessageBoxesGoToStandardErrorAsTitleAndText) {
  const ToolRun run = runTool("--no-dialogs db-version " + inQuotes(dir_.file("missing.db")));
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("Vantrel.dll Database Error: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing.db"), std::string::npos) << run.err;
}

TEST_F(ToolTest, HeaderCheckAnswersYesOrNoByStatus) {
  // The two headers differ only in the byte at offset 20: 1 there answers yes with status 0, and 0
  // answers no with status 1.
  std::string header(25, '\0');
  header[20] = '\x01';
  EXPECT_EQ(runTool("is-access2000 " + inQuotes(dir_.write("new.mdb", header))).status, 0);
  EXPECT_EQ(
      runTool("is-access2000 " + inQuotes(dir_.write("old.mdb", std::string(25, '\0')))).status, 1);
}

TEST_F(ToolTest, ScramblerRoundTripsWithEveryKeySource) {
  const auto scrambled = parseFlatJson(runTool("--json encrypt \"serial 42\" --key k3y").out);
  // Stops the test here on failure, since the rest needs the scrambled text.
  ASSERT_EQ(scrambled.at("result"), "0");
  const std::string hex = scrambled.at("output");
  // "serial 42" has 9 characters, and two hex digits for each make 18.
  EXPECT_EQ(hex.size(), 18U);

  const auto fromStdin =
      parseFlatJson(runTool("--json decrypt " + hex + " --key-stdin", "k3y\n").out);
  EXPECT_EQ(fromStdin.at("output"), "serial 42");
  // The key ends in a line feed on standard input and in a carriage return and line feed in the
  // file. Both must decrypt like the bare key given on the command line, so line ends may not
  // count as part of it.
  const std::string keyFile = dir_.write("key.txt", "k3y\r\n");
  const auto fromFile =
      parseFlatJson(runTool("--json decrypt " + hex + " --key-file " + inQuotes(keyFile)).out);
  EXPECT_EQ(fromFile.at("output"), "serial 42");

  EXPECT_EQ(runTool("decrypt nothex --key k3y").status, 4);
  // An unreadable key file gives 5, while text that is not hex gives 4 above.
  EXPECT_EQ(runTool("decrypt " + hex + " --key-file " + inQuotes(dir_.file("none"))).status, 5);
}

TEST_F(ToolTest, FindReportsEachOutcomeByStatus) {
  // The length is given because the text holds a zero byte: 15 characters, the zero and "tail"
  // make 20. Without it the string would end at the zero.
  const std::string file = dir_.write("data.bin", std::string("head MARK=value\0tail", 20));
  const auto found = parseFlatJson(runTool("--json find MARK " + inQuotes(file) + " --whole").out);
  // The match runs from MARK to the zero byte, so neither "head" nor "tail" belongs to it.
  EXPECT_EQ(found.at("found"), "MARK=value");
  EXPECT_EQ(runTool("find MARK " + inQuotes(file)).status, 0);
  EXPECT_EQ(runTool("find ABSENT " + inQuotes(file)).status, 1);
  EXPECT_EQ(runTool("find MARK " + inQuotes(dir_.file("missing"))).status, 3);
  // An empty file is a failure of its own and not the plain "not found" of status 1.
  EXPECT_EQ(runTool("find MARK " + inQuotes(dir_.write("empty", ""))).status, 4);
}

TEST_F(ToolTest, HostUtilitiesAnswer) {
  const std::string file = dir_.write("file.txt", "x");
  const auto date =
      parseFlatJson(runTool("--json file-date " + inQuotes(file) + " --which modified").out);
  EXPECT_EQ(date.at("date").size(), 10U);
  // Ten characters with a backslash at index 4 fit a date with the year first, such as 2001\02\03.
  // The day itself is not checked, as it depends on when the test runs.
  EXPECT_EQ(date.at("date")[4], '\\');

  // Here --json follows the command, while the other tests put it in front; both places must work.
  const auto version = parseFlatJson(runTool("os-version --json").out);
  EXPECT_EQ(version.at("result"), "0");

  const ToolRun missing = runTool("--json unregister " + inQuotes(dir_.file("none.dll")));
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(parseFlatJson(missing.out).at("hresult"), "0x80004005");
  // A failure still prints its JSON object on standard output, so the reason can be read from its
  // fields and not only from the status.
  EXPECT_NE(parseFlatJson(missing.out).at("error").find("File not found: "), std::string::npos);
}

}  // namespace
}  // namespace vantrel::test
