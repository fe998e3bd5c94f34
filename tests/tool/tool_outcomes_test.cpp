/*
 * Checks the exit statuses of the tool's commands in both output forms, then sends awkward bytes
 * through find, encrypt and decrypt. The fixture prepares databases and files for success and
 * failure; fill puts their quoted paths into command lines written with placeholders. The table's
 * rows share one fixture, so a change made by one row is seen by those after it, apart from
 * fresh.db, which is removed before each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "tool_runner.h"
#include "vantrel.h"

namespace vantrel::test {
namespace {

// Bytes 1 to 255: every value a text can hold.
std::string everyByte() {
  std::string bytes;
  // The counter is an int because a signed char could not count to 255; the cast turns 128 and
  // above into the matching byte.
  for (int value = 1; value <= 255; ++value) bytes += static_cast<char>(value);
  return bytes;
}

class ToolOutcomes : public testing::Test {
 protected:
  ToolOutcomes() {
    createExampleDatabase(db_);
    std::filesystem::create_directory(dir_.path() / "algs");
    dir_.write("algs/a.elf", "");
    // The table exists but has no rows, so the file opens and the version lookup still fails:
    // status 4, where a missing file gives 3.
    createDatabase(dir_.file("empty.db"),
                   "CREATE TABLE Schema (SubjectArea TEXT, MajorVersion INTEGER, MinorVersion "
                   "INTEGER, BuildVersion INTEGER, BuildType TEXT)");
    // Runs on the example database just created at that path and empties its query table, leaving
    // the rest in place.
    createDatabase(createExampleDatabase(noQueries_), "DELETE FROM StoredQuery");
    // The header is 25 bytes long, and the 1 at offset 20 is what makes is-access2000 answer yes;
    // is-access2000 on the SQLite example answers no.
    std::string header(25, '\0');
    header[20] = '\x01';
    dir_.write("new.mdb", header);
  }

  // The command line with its placeholders filled in: @DB@ the example database, @NOQ@ one
  // without stored queries, @EMPTY@ one with an empty Schema table, @ALGS@ a folder of one
  // algorithm file, @MISSING@ a file that is not there.
  [[nodiscard]] std::string fill(std::string line) const {
    const std::pair<std::string, std::string> names[] = {
        {"@NOQ@", noQueries_},
        {"@EMPTY@", dir_.file("empty.db")},
        {"@DB@", db_},
        {"@ALGS@", dir_.file("algs")},
        {"@MISSING@", dir_.file("missing")},
        {"@NEWMDB@", dir_.file("new.mdb")},
        {"@FRESH@", dir_.file("fresh.db")},
        {"@UNREGISTERS@", VANTREL_SERVER_UNREGISTERS},
        {"@NOENTRY@", VANTREL_SERVER_WITHOUT_ENTRY},
    };
    for (const auto& [placeholder, path] : names) {
      // The search goes on behind the inserted path, so that text is not scanned again for the
      // same placeholder. The 2 stands for the quotes that inQuotes adds: a path of 10 characters
      // put in at 5 moves the search to 17.
      for (std::size_t at = line.find(placeholder); at != std::string::npos;
           at = line.find(placeholder, at + path.size() + 2)) {
        line.replace(at, placeholder.size(), inQuotes(path));
      }
    }
    return line;
  }

  // Must stay the first member: the initializers of the two paths below call dir_.file, and
  // members are built in the order of their declaration.
  TempDir dir_;
  std::string db_ = dir_.file("schema.db");
  std::string noQueries_ = dir_.file("noq.db");
};

// Each status that a command's help lists, given for real, and as JSON: only JSON
// objects, each naming the command, a failure's with its error.
TEST_F(ToolOutcomes, EachCommandEndsWithTheStatusItDocuments) {
  const struct {
    const char* line;
    int status;
  } cases[] = {
      {"db-version @DB@ --build", 0},
      {"db-version @MISSING@", 3},
      {"db-version @EMPTY@", 4},
      {"min-sys-ver @DB@ --family 2", 0},
      {"min-sys-ver @MISSING@ --family 0", 3},
      {"min-sys-ver @NOQ@ --family 0", 4},
      {"update-algs @DB@ @ALGS@ --family 0 --clear", 0},
      {"update-algs @MISSING@ @ALGS@ --family 0", 3},
      {"update-algs @DB@ @MISSING@ --family 0", 3},
      {"update-algs @NOQ@ @ALGS@ --family 0 --clear", 4},
      {"is-access2000 @NEWMDB@", 0},
      {"is-access2000 @DB@", 1},
      {"is-access2000 @MISSING@", 3},
      {"encrypt text --key k", 0},
      {"encrypt text --key-file @MISSING@", 3},
      {"decrypt ABC --key k", 4},
      {"find SQLite @DB@", 0},
      {"find ABSENT-MARKER @DB@", 1},
      {"find SQLite @MISSING@", 3},
      {"file-date @DB@ --which created", 0},
      {"file-date @MISSING@ --which modified", 3},
      {"os-version", 0},
      {"unregister @UNREGISTERS@", 0},
      {"unregister @MISSING@", 3},
      {"unregister @NOENTRY@", 4},
      {"init-db @FRESH@", 0},
      {"init-db @DB@", 5},
      {"check-db @DB@", 0},
      {"check-db @NOQ@", 1},
      {"check-db @MISSING@", 3},
      {"demo", 0},
  };
  for (const auto& c : cases) {
    // init-db refuses an existing file with status 5, so the file from an earlier run has to go
    // before the text run and again before the JSON run.
    std::filesystem::remove(dir_.file("fresh.db"));
    const std::string line = fill(c.line);
    const ToolRun text = runTool("--no-dialogs " + line);
    EXPECT_EQ(text.status, c.status) << c.line << "\n" << text.out << text.err;

    std::filesystem::remove(dir_.file("fresh.db"));
    const ToolRun json = runTool("--json --no-dialogs " + line);
    EXPECT_EQ(json.status, c.status) << c.line;
    const std::vector<nlohmann::json> objects = jsonLines(json.out);
    ASSERT_FALSE(objects.empty()) << c.line;
    // The first word of the line is the command. For "demo" there is no space, find gives npos,
    // and substr keeps the whole text.
    const std::string command = std::string(c.line).substr(0, std::string(c.line).find(' '));
    for (const nlohmann::json& object : objects) EXPECT_EQ(object.at("command"), command);
    // Statuses 0 and 1 are answers, such as a marker that was not found, so an error member is
    // asked for from 2 up. check-db is left out because it reports findings.
    if (c.status > 1 && command != "check-db") {
      EXPECT_TRUE(objects.back().contains("error")) << c.line << ": " << json.out;
    }
  }
}

TEST_F(ToolOutcomes, EveryByteValueComesOutAsJsonThatParses) {
  // The match runs from the marker up to the zero byte, 4 + 255 = 259 bytes; the x behind the zero
  // must not appear.
  const std::string bytes = everyByte();
  // The zero byte ends the whole text.
  const std::string file = dir_.write("bytes.bin", "head KEY=" + bytes + std::string(1, '\0') + "x");
  const ToolRun found = runTool("--json find KEY= " + inQuotes(file) + " --whole");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(libraryBytes(jsonObject(found.out), "found"), "KEY=" + bytes);

  const std::string key = "k3y";
  // Scrambling gives two hex digits for each byte, and the terminator needs one more: 2 * 255 + 1
  // = 511.
  std::vector<char> scrambled(2 * bytes.size() + 1);
  ASSERT_EQ(EncryptString(bytes.c_str(), key.c_str(), scrambled.data()), VANTREL_OK);
  const std::string hex(scrambled.data());

  const ToolRun encrypted = runTool("--json encrypt " + inQuotes(bytes) + " --key " + key);
  EXPECT_EQ(encrypted.status, 0) << encrypted.err;
  // The tool must give the same digits as the direct library call with the same key.
  EXPECT_EQ(jsonObject(encrypted.out).at("output"), hex);

  const ToolRun decrypted = runTool("--json decrypt " + hex + " --key " + key);
  EXPECT_EQ(decrypted.status, 0) << decrypted.err;
  EXPECT_EQ(libraryBytes(jsonObject(decrypted.out), "output"), bytes);
  const ToolRun asText = runTool("decrypt " + hex + " --key " + key);
  // The text form has no hex twin, so the bytes are looked for exactly as they are, between the
  // label and the line end.
  EXPECT_NE(asText.out.find("output: " + bytes + "\n"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::test
