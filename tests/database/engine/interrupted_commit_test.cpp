#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/engine/database.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"

namespace vantrel::database {
namespace {

using test::queryText;

class InterruptedCommit : public test::EngineTest {
 protected:
  // A copy of the example database as a process leaves it that dies while it writes the
  // changes of its transaction into the file: changed pages in the file, the pages of
  // before in its journal. A cache of one page makes the writer spill its changes into
  // the file before the commit.
  std::string leftByADeadWriter() {
    const std::string path = example();
    test::createDatabase(path,
                         "CREATE TABLE Filler (Text TEXT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 200) INSERT INTO Filler SELECT hex(randomblob(500)) FROM n;");
    test::RawConnection writer(path);
    writer.exec(
        "PRAGMA cache_size = 1; BEGIN; UPDATE Filler SET Text = 'changed';"
        "UPDATE Schema SET MajorVersion = 99;");
    std::string copy = dir_.file("left.db");
    std::filesystem::copy_file(path, copy);
    std::filesystem::copy_file(path + "-journal", copy + "-journal");
    return copy;
  }
};

// Until the journal is rolled back, no reader can read the file.
TEST_F(InterruptedCommit, ReadOnlyOpenRollsTheJournalBackAndReadsTheStateOfBefore) {
  const std::string path = leftByADeadWriter();
  Database db;
  db.open(path, OpenMode::ReadOnly);
  Recordset rows(db);
  rows.open("SELECT MajorVersion FROM Schema WHERE SubjectArea = 'DB_VERSION'");
  EXPECT_EQ(VariantToText(rows.getFieldValue("MajorVersion")), "8");
  rows.close();
  db.close();
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(queryText(path, "SELECT count(*) FROM Filler WHERE Text = 'changed'"), "0");
}

}  // namespace
}  // namespace vantrel::database
