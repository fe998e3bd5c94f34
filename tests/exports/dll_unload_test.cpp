// Unloading the DLL while a failed call left its engine running, under the loader lock:
// FreeLibrary shuts the engine down (its COM included); a process that ends with the DLL
// loaded has it release nothing of COM and call no other DLL. A shutdown on a thread other
// than the failed call's undoes no COM of that thread.
#include <gtest/gtest.h>

#include <string>

#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "tool/tool_process.h"

namespace {

TEST(DllUnload, ShutsTheEngineDownOnFreeLibraryAndLeavesItToAnEndingProcess) {
  const vantrel::test::TempDir dir;
  const std::string database = dir.file("schema.mdb");
  vantrel::test::createJetDatabase(
      database,
      "CREATE TABLE StoredQuery (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);"
      "INSERT INTO StoredQuery VALUES ('KVQ_HighestSysVerHX', 'SELECT ''4.2'' AS MinSysVer');");
  const struct {
    const char* ending;
    const char* calls;
  } cases[] = {
      {"unload", "CoUninitialize raiser\n"},
      {"exit", ""},
      // Another thread's shutdown leaves the host's COM alone; the raiser's is balanced on
      // its own thread when it next ends a database export, or stays if it never does.
      {"unload-elsewhere", "host COM as before\n"},
      {"call-elsewhere",
       "host COM as before\nCoUninitialize raiser\nCoUninitialize raiser\nraiser COM as before\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    const std::string output = dir.file(std::string(c.ending) + ".out");
    const std::string commandLine = std::string("\"") + VANTREL_UNLOAD_HOST + "\" \"" +
                                    VANTREL_FAULTS_DLL + "\" \"" + database + "\" " + c.ending;
    EXPECT_EQ(vantrel::test::runProcess(commandLine, database, output, dir.file("errors.txt")), 0);
    EXPECT_EQ(vantrel::test::readFile(output), c.calls);
  }
}

}  // namespace
