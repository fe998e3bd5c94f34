/*
 * Drives the two report functions against a recording platform, which keeps each message box as
 * data instead of showing it. The cases read back text, title, owner and style, and pin how the
 * description and the formatted suffix share two buffers of fixed size. Cases that raise one box
 * read it through onlyBox; those that raise several look at the newest one.
 */
#include "frame/database_report.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "database/engine/database_exception.h"
#include "frame/exceptions.h"
#include "frame/message_box.h"
#include "frame/scratch_buffers.h"
#include "support/recording_platform.h"

namespace vantrel::frame {
namespace {

using database::DatabaseException;

// A made-up window handle: it is only passed through and compared, so it need not point at
// anything.
void* const kOwner = reinterpret_cast<void*>(0x1234);  // NOLINT(performance-no-int-to-ptr)

const std::string kDaoSuffix =
    "\n\nCDaoException exception occurred in Vantrel.dll while accessing file ";

class DatabaseReportTest : public testing::Test {
 protected:
  // The expectation alone would let the case run on, so at(0) throws when no box was recorded
  // instead of reading past an empty list.
  const test::RecordedBox& onlyBox() {
    EXPECT_EQ(platform_.boxes.size(), 1U);
    return platform_.boxes.at(0);
  }
  test::RecordingPlatform platform_;
};

TEST_F(DatabaseReportTest, DescriptionThenSuffixInAnOwnedOkBox) {
  ReportDatabaseException(DatabaseException("Table 'Schema' not found."),
                          ReportSuffix::DaoException, "C:\\db.mdb", kOwner);
  const auto& box = onlyBox();
  EXPECT_EQ(box.text, "Table 'Schema' not found." + kDaoSuffix + "C:\\db.mdb");
  EXPECT_EQ(box.title, std::string(kDatabaseErrorTitle));
  EXPECT_EQ(box.owner, kOwner);
  EXPECT_EQ(box.style, 0U);
}

TEST_F(DatabaseReportTest, EmptyDescriptionShowsOnlyTheSuffix) {
  ReportDatabaseException(DatabaseException(""), ReportSuffix::DaoException, "db", nullptr);
  EXPECT_EQ(onlyBox().text, kDaoSuffix + "db");
  EXPECT_EQ(onlyBox().owner, nullptr);
}

TEST_F(DatabaseReportTest, SuffixFormatsByClass) {
  const struct {
    ReportSuffix suffix;
    std::string expected;
  } cases[] = {
      {ReportSuffix::MemoryException,
       "Out of memory.\n\nCMemoryException exception occurred in Vantrel.dll while accessing "
       "file db"},
      {ReportSuffix::MemoryExceptionWithStop,
       "Out of memory.\n\nCMemoryException exception occurred in Vantrel.dll while accessing "
       "file db."},
  };
  // The first two cases differ only in the closing full stop. Boxes pile up over the loop, hence
  // back() rather than onlyBox.
  for (const auto& c : cases) {
    ReportDatabaseException(std::bad_alloc(), c.suffix, "db", nullptr);
    EXPECT_EQ(platform_.boxes.back().text, c.expected);
  }
  ReportDatabaseException(FileException(platform::error::kAccessDenied, "db"),
                          ReportSuffix::FileException, "db", nullptr);
  EXPECT_EQ(platform_.boxes.back().text,
            "Access to db was denied.\n\nCFileException exception occurred in Vantrel.dll "
            "while accessing file db");
}

TEST_F(DatabaseReportTest, LongPathCutsTheSuffixAt199Characters) {
  const std::string path(300, 'p');
  ReportDatabaseException(DatabaseException("Engine text."), ReportSuffix::DaoException,
                          path.c_str(), nullptr);
  // The limit covers fixed text and path together: the fixed part takes 71 of the 199 characters,
  // so 128 of the 300 path characters remain. The description is not counted against it.
  const std::string suffix = (kDaoSuffix + path).substr(0, kFormatScratchSize - 1);
  EXPECT_EQ(onlyBox().text, "Engine text." + suffix);
}

TEST_F(DatabaseReportTest, DescriptionOf799CharactersLeavesNoRoomForTheSuffix) {
  const std::string description(799, 'd');
  ReportDatabaseException(DatabaseException(description), ReportSuffix::DaoException, "db",
                          nullptr);
  EXPECT_EQ(onlyBox().text, description);

  // A description that is itself too long is cut at the same 799 characters, again with no suffix.
  // This is the second box of the case, so back() reads it.
  ReportDatabaseException(DatabaseException(std::string(1000, 'e')), ReportSuffix::DaoException,
                          "db", nullptr);
  EXPECT_EQ(platform_.boxes.back().text, std::string(799, 'e'));
}

TEST_F(DatabaseReportTest, UnknownExceptionReportNamesThePathAlone) {
  reportUnknownException("C:\\db.mdb", kOwner);
  EXPECT_EQ(onlyBox().text,
            "Unknown exception occurred in Vantrel.dll while accessing file "
            "C:\\db.mdb");
  EXPECT_EQ(onlyBox().title, std::string(kDatabaseErrorTitle));
  EXPECT_EQ(onlyBox().owner, kOwner);
}

}  // namespace
}  // namespace vantrel::frame
