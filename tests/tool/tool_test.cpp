/*
 * Tests the commands one by one for their help, statuses, text output and JSON members. Each test
 * gets a fresh folder from the fixture, makes its input there, runs the tool as a separate process
 * and checks what comes back. Databases come from init-db or from the SQLite helpers, and several
 * tests then change them with SQL to bring about a particular fault or version.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/example_schema.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "tool_runner.h"

namespace vantrel::test {
namespace {

class ToolTest : public testing::Test {
 protected:
  std::string initDb(const std::string& name = "schema.db") {
    std::string db = dir_.file(name);
    const ToolRun run = runTool("init-db " + inQuotes(db));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a string. A failed run is recorded, and the path is returned all the
    // same.
    EXPECT_EQ(run.status, 0) << run.err;
    return db;
  }
  // GoogleTest builds a new fixture object for each test, so files of the same name in two tests
  // do not meet.
  TempDir dir_;
};

TEST_F(ToolTest, HelpListsEverySubcommandAndEachItsOwnStatuses) {
  const ToolRun run = runTool("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Exit status"), std::string::npos);
  // What a command's help must say of its statuses, and what it must not.
  const struct {
    const char* command;
    const char* says;
    const char* saysNot;
  } cases[] = {
      {"db-version", "3 a file", "marker"},
      {"min-sys-ver", "4 the library reported", "marker"},
      {"update-algs", "6 the library raised", "Access 2000"},
      {"is-access2000", "1 not the Access 2000 format", "4 the library"},
      {"encrypt", "Status 3: the key file", "marker"},
      {"decrypt", "4 the library reported", "6 the library"},
      {"find", "1 the marker was not found", "6 the library"},
      {"file-date", "3 a file", "1 the"},
      {"os-version", "4 the library reported", "3 a file"},
      {"unregister", "3 a file", "marker"},
      {"init-db", "5 the tool could not write", "4 the library"},
      {"demo", "5 the tool could not write", "3 a file"},
      {"check-db", "1 errors found", "4 the library"},
  };
  for (const auto& c : cases) {
    // The general help must name the command; its own help is then checked both for a status it
    // can end with and for wording that belongs to other commands.
    EXPECT_NE(run.out.find(c.command), std::string::npos) << c.command;
    const ToolRun help = runTool(std::string(c.command) + " --help");
    EXPECT_EQ(help.status, 0) << c.command;
    EXPECT_NE(help.out.find(c.says), std::string::npos) << c.command << ":\n" << help.out;
    EXPECT_EQ(help.out.find(c.saysNot), std::string::npos) << c.command << ":\n" << help.out;
    EXPECT_EQ(help.out.find("INT:"), std::string::npos) << c.command << ":\n" << help.out;
  }
}

TEST_F(ToolTest, VersionIsTheProjects) {
  for (const char* flag : {"--version", "-V"}) {
    const ToolRun run = runTool(flag);
    EXPECT_EQ(run.status, 0) << flag;
    // Cuts the line end, whether \n or \r\n, before comparing. With empty output find_last_not_of
    // gives npos, npos + 1 is 0, and the comparison fails cleanly on an empty text.
    EXPECT_EQ(run.out.substr(0, run.out.find_last_not_of("\r\n") + 1), VANTREL_VERSION) << flag;
  }
}

TEST_F(ToolTest, UsageErrorsHaveTheirOwnStatusAndNameTheFault) {
  // The second member is a word the message must contain, so that the user learns which argument
  // was wrong, not merely that one was.
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"", "subcommand"},
      {"frobnicate", "frobnicate"},
      {"encrypt text", "key"},
      {"file-date x --which yesterday", "yesterday"},
      {"min-sys-ver x.db --family 3", "--family"},
      {"update-algs x.db dir --family -1", "--family"},
      {"check-db x.db --family 5", "--family"},
      {"find M x --size 0", "--size"},
      {"demo --keep", "--keep"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
    // In text form the complaint goes to standard error and standard output stays empty, so a
    // script reading the output does not take the message for a result.
    EXPECT_TRUE(run.out.empty()) << c.arguments;
    const ToolRun json = runTool(std::string("--json ") + c.arguments);
    EXPECT_EQ(json.status, 2) << c.arguments;
    // With --json the same complaint moves to standard output, as the error member of a single
    // object.
    EXPECT_NE(jsonObject(json.out).at("error").get<std::string>().find(c.named), std::string::npos)
        << c.arguments;
  }
}

TEST_F(ToolTest, InitDbRefusesToOverwriteUnlessForced) {
  const std::string db = initDb();
  // initDb has already made the file, so this second run meets it and must refuse, naming the
  // option that would allow it.
  const ToolRun refused = runTool("--json init-db " + inQuotes(db));
  EXPECT_EQ(refused.status, 5);
  EXPECT_NE(jsonObject(refused.out).at("error").get<std::string>().find("--force"),
            std::string::npos);
  EXPECT_EQ(runTool("init-db --force " + inQuotes(db)).status, 0);
}

TEST_F(ToolTest, DatabaseCommandsAnswerForTheExampleDatabase) {
  const std::string db = initDb();
  const auto version = jsonObject(runTool("--json db-version --build " + inQuotes(db)).out);
  EXPECT_EQ(version.at("command"), "db-version");
  EXPECT_EQ(version.at("result"), 0);
  EXPECT_EQ(version.at("buildType"), "Release");

  std::filesystem::create_directory(dir_.path() / "algs");
  // The two .elf files differ in the case of name and extension and both count, while readme.txt
  // does not; hence the 2 expected for flagged below.
  dir_.write("algs/abc.elf", "");
  dir_.write("algs/DEF.ELF", "");
  dir_.write("algs/readme.txt", "");
  // The three families use the same database one after another, each with --clear, and each must
  // report the same count.
  for (const int family : {0, 1, 2}) {
    const ToolRun update = runTool("--json update-algs " + inQuotes(db) + " " +
                                   inQuotes(dir_.file("algs")) + " --clear --family " +
                                   std::to_string(family));
    EXPECT_EQ(update.status, 0) << update.err;
    const auto updated = jsonObject(update.out);
    EXPECT_EQ(updated.at("updated"), true);
    EXPECT_EQ(updated.at("flagged"), 2);
    const ToolRun minSys =
        runTool("--json min-sys-ver " + inQuotes(db) + " --family " + std::to_string(family));
    EXPECT_EQ(minSys.status, 0) << minSys.err;
    EXPECT_EQ(jsonObject(minSys.out).at("result"), 0);
  }
}

// The export takes no size for the build type: the tool must find the room in the data.
TEST_F(ToolTest, BuildTypeOfAnyLengthComesWhole) {
  // The length matches what the SQL below stores: 100,000 zero bytes become 200,000 hex digits,
  // and replacing each pair 00 by RR keeps that length.
  const std::string longType(200'000, 'R');
  for (const bool jet : {false, true}) {
#ifndef _WIN32
    // Jet databases are made on Windows only, so elsewhere the loop covers just the SQLite file.
    if (jet) continue;
#endif
    const std::string db = dir_.file(jet ? "long.mdb" : "long.db");
    const std::string longer =
        "UPDATE Schema SET BuildType = replace(hex(zeroblob(100000)), '00', 'RR') "
        "WHERE SubjectArea = 'DB_VERSION';";
    if (jet) {
      // The Jet file is made from the schema and the update in one script; the SQLite branch
      // creates the example first and then runs the update on it.
      createJetDatabase(db, kExampleSchemaSql + longer);
    } else {
      createDatabase(createExampleDatabase(db), longer);
    }
    const ToolRun text = runTool("db-version --build " + inQuotes(db));
    EXPECT_EQ(text.status, 0) << text.err;
    // With the label before it and the newline after it, a value that was cut short or had
    // something added would not match.
    EXPECT_NE(text.out.find("buildType: " + longType + "\n"), std::string::npos);
    const ToolRun json = runTool("--json db-version --build " + inQuotes(db));
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(jsonObject(json.out).at("buildType"), longType);
  }
}

TEST_F(ToolTest, CheckDbFindsFaultsAndTellsThemByStatus) {
  const std::string db = initDb();
  const ToolRun clean = runTool("check-db " + inQuotes(db));
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_NE(clean.out.find("0 errors, 0 warnings"), std::string::npos) << clean.out;

  // createDatabase runs its SQL on the file that initDb left, replacing one stored query with a
  // statement that has no parameter. The checker has to notice this without the query being run by
  // update-algs.
  createDatabase(db,
                 "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1' "
                 "WHERE Name = 'SetAlgInstalledFlagQry'");
  // The family option limits the check to family 0, the one the expected message names.
  const ToolRun broken = runTool("check-db " + inQuotes(db) + " --family 0");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("error: family 0, stored query \"SetAlgInstalledFlagQry\": takes 0 "
                            "parameters, but update-algs sets exactly one, the upper-cased file "
                            "name; fix: make it take one parameter, ?1, for the file name"),
            std::string::npos)
      << broken.out;

  // A file that cannot be opened ends with 3, apart from the 1 that means the check ran and found
  // errors.
  EXPECT_EQ(runTool("check-db " + inQuotes(dir_.file("missing.db"))).status, 3);
  const ToolRun help = runTool("check-db --help");
  for (const char* check : {"DB_VERSION", "MIN_KVWIN_VERSION", "129", "version gate", "MinSysVer",
                            "exactly one parameter", "ATTACH", "Exit status"}) {
    // Each of these words must be in the help, so a change to the help text that drops one has to
    // change this list too.
    EXPECT_NE(help.out.find(check), std::string::npos) << check;
  }
}

TEST_F(ToolTest, CheckDbJsonIsOneObjectPerFinding) {
  const std::string db = initDb();
  // Removing this one query should give a single error, in family 0, and leave the findings for
  // the other families as they were.
  createDatabase(db, "DELETE FROM StoredQuery WHERE Name = 'SetAlgInstalledFlagQry'");
  const ToolRun run = runTool("--json check-db " + inQuotes(db));
  EXPECT_EQ(run.status, 1);
  int errors = 0;
  const auto findings = jsonLines(run.out);
  for (const auto& finding : findings) {
    EXPECT_EQ(finding.at("command"), "check-db");
    for (const char* key : {"severity", "where", "what", "fix"}) EXPECT_TRUE(finding.contains(key));
    // Findings of other severities have the four members as well, but their place is not checked;
    // only errors are counted.
    if (finding.at("severity") != "error") continue;
    ++errors;
    EXPECT_EQ(finding.at("where"), "family 0, stored query \"SetAlgInstalledFlagQry\"");
  }
  EXPECT_EQ(errors, 1) << run.out;
  // Three families with two findings each make 6, and the missing query makes 7.
  EXPECT_EQ(findings.size(), 7U) << "a gate and a value for each family, and the error";
}

TEST_F(ToolTest, MessageBoxesGoToStandardErrorAndIntoTheJsonError) {
  const std::string missing = dir_.file("missing.db");
  const ToolRun run = runTool("--no-dialogs db-version " + inQuotes(missing));
  EXPECT_EQ(run.status, 3);
  // With --no-dialogs the text that would be a message box, title included, is expected on
  // standard error.
  EXPECT_NE(run.err.find("Vantrel.dll Database Error: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing.db"), std::string::npos) << run.err;

  const auto json = jsonObject(runTool("--json --no-dialogs db-version " + inQuotes(missing)).out);
  EXPECT_NE(json.at("error").get<std::string>().find("CDaoException exception occurred"),
            std::string::npos)
      << json;
  // The JSON form keeps the library's message in error and the underlying reason in cause, so both
  // can be read separately.
  EXPECT_NE(json.at("cause").get<std::string>().find("cannot open"), std::string::npos) << json;
}

TEST_F(ToolTest, HeaderCheckAnswersYesOrNoByStatus) {
  // The two headers differ in the byte at offset 20 alone, 1 in the first and 0 in the second, so
  // that byte decides between status 0 and 1.
  std::string header(25, '\0');
  header[20] = '\x01';
  EXPECT_EQ(runTool("is-access2000 " + inQuotes(dir_.write("new.mdb", header))).status, 0);
  EXPECT_EQ(
      runTool("is-access2000 " + inQuotes(dir_.write("old.mdb", std::string(25, '\0')))).status, 1);
}

TEST_F(ToolTest, ScramblerRoundTripsWithEveryKeySource) {
  const auto scrambled = jsonObject(runTool("--json encrypt \"serial 42\" --key k3y").out);
  ASSERT_EQ(scrambled.at("result"), 0);
  const std::string hex = scrambled.at("output");
  // The text serial 42 has 9 characters, and each becomes two hex digits.
  EXPECT_EQ(hex.size(), 18U);

  // The key arrives with a line end that is not part of it; were it kept, the key would differ
  // from the one used to encrypt and the text would not come back.
  const auto fromStdin = jsonObject(runTool("--json decrypt " + hex + " --key-stdin", "k3y\n").out);
  EXPECT_EQ(fromStdin.at("output"), "serial 42");
  // The same holds for a key file, here with a Windows line end of two characters.
  const std::string keyFile = dir_.write("key.txt", "k3y\r\n");
  const auto fromFile =
      jsonObject(runTool("--json decrypt " + hex + " --key-file " + inQuotes(keyFile)).out);
  EXPECT_EQ(fromFile.at("output"), "serial 42");
}

TEST_F(ToolTest, ScramblerFailuresSayWhy) {
  // Positions in the messages count from 1, so the G in 12G4 is character 3. The a in 12a4 fails
  // too, as lower case is not accepted, and ABC has valid digits but an odd number of them.
  const struct {
    const char* arguments;
    const char* why;
  } cases[] = {
      {"decrypt 12G4 --key k", "character 3 is not one of 0-9 and A-F"},
      {"decrypt 12a4 --key k", "character 3"},
      {"decrypt ABC --key k", "its length is odd"},
      {"decrypt \"\" --key k", "the scrambled text is empty"},
      {"encrypt text --key \"\"", "the key is empty"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(std::string("--json ") + c.arguments);
    EXPECT_EQ(run.status, 4) << c.arguments;
    const auto report = jsonObject(run.out);
    // The result member is -1 while the process ends with 4: the two are separate values, and both
    // are checked.
    EXPECT_EQ(report.at("result"), -1) << c.arguments;
    EXPECT_NE(report.at("error").get<std::string>().find(c.why), std::string::npos)
        << c.arguments << ": " << report;
  }
}

TEST_F(ToolTest, FindReportsEachOutcomeByStatus) {
  // The length is given because the text holds a zero byte: 15 characters before it, the zero
  // itself and 4 after make 20. Built from the literal alone, the string would end after value.
  const std::string file = dir_.write("data.bin", std::string("head MARK=value\0tail", 20));
  const auto found = jsonObject(runTool("--json find MARK " + inQuotes(file) + " --whole").out);
  EXPECT_EQ(found.at("found"), "MARK=value");
  EXPECT_EQ(runTool("find MARK " + inQuotes(file)).status, 0);
  EXPECT_EQ(runTool("find ABSENT " + inQuotes(file)).status, 1);
  // The same search succeeds above without --size, so the limit of 4 against the ten characters of
  // MARK=value accounts for the failure.
  EXPECT_EQ(runTool("find MARK " + inQuotes(file) + " --whole --size 4").status, 4);
  EXPECT_EQ(runTool("find MARK " + inQuotes(dir_.file("missing"))).status, 3);
  // An empty file is a failure, 4, and not the answer 1 that a readable file without the marker
  // gives.
  EXPECT_EQ(runTool("find MARK " + inQuotes(dir_.write("empty", ""))).status, 4);
}

TEST_F(ToolTest, HostUtilitiesAnswer) {
  const std::string file = dir_.write("file.txt", "x");
  const auto date =
      jsonObject(runTool("--json file-date " + inQuotes(file) + " --which modified").out);
  const std::string text = date.at("date");
  // The date changes from run to run, so its shape is tested: ten characters with a backslash
  // after the first four, as in 2001\02\03 for example.
  EXPECT_EQ(text.size(), 10U);
  EXPECT_EQ(text[4], '\\');
  // Here --json follows the command, so the option must be accepted in that place as well as in
  // front.
  EXPECT_EQ(jsonObject(runTool("os-version --json").out).at("result"), 0);
}

TEST_F(ToolTest, UpdateAlgsSaysWhenItsVersionGateSkippedTheWork) {
  const std::string db = initDb();
  // Sets the stored version to 3.7, below the 4.0 that family 1 asks for, while family 0 still
  // does its work at that version.
  createDatabase(db,
                 "UPDATE Schema SET MajorVersion = 3, MinorVersion = 7 "
                 "WHERE SubjectArea = 'DB_VERSION'");
  std::filesystem::create_directory(dir_.path() / "algs");
  dir_.write("algs/a.elf", "");
  const std::string algs = inQuotes(dir_.file("algs"));
  const ToolRun skipped = runTool("--json update-algs " + inQuotes(db) + " " + algs + " --family 1");
  // A skipped update is no failure: the status stays 0, and the report is what tells it from a
  // real one.
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  const auto report = jsonObject(skipped.out);
  EXPECT_EQ(report.at("updated"), false);
  // No count is given when the work was skipped, so a reader cannot mistake it for a run that
  // flagged 0 files.
  EXPECT_FALSE(report.contains("flagged"));
  EXPECT_NE(report.at("skipped").get<std::string>().find("3.7 is below 4.0"), std::string::npos)
      << report;
  // The same database and folder with family 0 show that the gate, not the input, held the update
  // back.
  const ToolRun ran = runTool("update-algs " + inQuotes(db) + " " + algs + " --family 0");
  EXPECT_NE(ran.out.find("updated: yes\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("flagged: 1\n"), std::string::npos) << ran.out;
}

TEST_F(ToolTest, DemoKeepsItsFolderOnlyWhenAsked) {
  const ToolRun temporary = runTool("demo");
  EXPECT_EQ(temporary.status, 0) << temporary.err;
  EXPECT_NE(temporary.out.find("temporary folder is removed"), std::string::npos);

  const std::string kept = dir_.file("kept");
  const ToolRun keeping = runTool("--json demo --keep " + inQuotes(kept));
  EXPECT_EQ(keeping.status, 0) << keeping.err;
  const auto steps = jsonLines(keeping.out);
  ASSERT_FALSE(steps.empty());
  // The last object of the output tells whether the folder was kept; the file check below confirms
  // it on disk.
  EXPECT_EQ(steps.back().at("kept"), true);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(kept) / "schema.db"));
  // This must come after the run above, which filled the folder; the demo refuses a folder that
  // already has something in it.
  EXPECT_EQ(runTool("demo --keep " + inQuotes(kept)).status, 5) << "not an empty folder";
}

}  // namespace
}  // namespace vantrel::test
