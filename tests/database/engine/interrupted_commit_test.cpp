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

// The example as a process leaves it that dies in its transaction, which set the major
// version to 99.
class InterruptedCommit : public test::EngineTest {
 protected:
  std::string leftByADeadWriter() {
    return test::leftByADeadWriter(example(), dir_.file("left.db"), 99);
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
