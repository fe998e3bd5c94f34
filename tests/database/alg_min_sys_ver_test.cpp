/*
 * Checks GetAlgMinSysVer, which copies the MinSysVer field of a stored query's first row into the
 * caller's buffer, the query being chosen by a family number. The fixture supplies the databases,
 * and its call method makes the export call while checking the buffer's bounds and padding. The
 * tests then compare the text, the result (0 for success, -1 for failure) and the message boxes
 * recorded in platform_. Boxes pile up there, so a test that expects one box and then goes on must
 * clear the list first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "database/engine/engine.h"
#include "database/export_fixture.h"
#include "frame/vantrel_app.h"
#include "vantrel.h"

namespace vantrel {
namespace {

// Spare bytes behind the size told to the export, so that an overrun lands in memory the test owns
// and shows as a changed 'x'.
constexpr std::size_t kGuard = 8;

class AlgMinSysVer : public test::DatabaseExportTest {
 protected:
  // A database whose family-0 query is the given SQL text.
  std::string withHighestQuery(const std::string& sql) {
    std::string path = exampleWithSchemaRows("('DB_VERSION', 8, 129, 1, 'r')");
    // The SQL is set between single quotes here, so a caller must double its own: ''5.1'' in a
    // case is stored as '5.1'.
    test::createDatabase(
        path, "UPDATE StoredQuery SET Sql = '" + sql + "' WHERE Name = 'KVQ_HighestSysVerHX';");
    return path;
  }

  // Calls with a buffer of outSize bytes full of 'x' and guard bytes after it; checks that
  // nothing is written past outSize and that the bytes after the text are zero.
  std::string call(const std::string& path, unsigned outSize, int family, int expected) {
    std::string buffer(outSize + kGuard, 'x');
    EXPECT_EQ(GetAlgMinSysVer(path.c_str(), buffer.data(), outSize, family, window()), expected);
    EXPECT_EQ(buffer.substr(outSize), std::string(kGuard, 'x'));
    // With outSize 0 nothing is written, and the text read here is the guard bytes up to the
    // string's own terminator.
    std::string text(buffer.data());  // NOLINT(readability-redundant-string-cstr): up to the zero
    if (outSize > 0) {
      // "4.2" in 16 bytes leaves 13 that must be zero; an 'x' left behind the text fails here.
      EXPECT_EQ(buffer.substr(text.size(), outSize - text.size()),
                std::string(outSize - text.size(), '\0'));
    }
    return text;
  }
};

TEST_F(AlgMinSysVer, EachFamilyGivesItsHighestVersion) {
  const std::string path = example();
  EXPECT_EQ(call(path, 16, 0, 0), "2.10");
  EXPECT_EQ(call(path, 16, 1, 0), "4.2");
  EXPECT_EQ(call(path, 16, 2, 0), "1.5");
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(AlgMinSysVer, FamilyOutsideTheTableNamesNoQuery) {
  const std::string path = example();
  // The neighbours of the valid range 0 to 2, one at each end.
  for (const int family : {3, -1}) {
    EXPECT_EQ(call(path, 16, family, -1), "");
    expectOneBox(daoReport(engineSays("The stored query '' is not in the database '" + path + "'.",
                                      "The collection holds no item named ''."),
                           path),
                 kDatabaseTitle);
    platform_.boxes.clear();
  }
}

TEST_F(AlgMinSysVer, RowsAndValuesOfTheStoredQuery) {
  // A text that does not fit is cut and still counts as success: 4 bytes hold three characters and
  // the zero, so "4.2.1234" arrives as "4.2", and one byte holds the zero alone.
  const struct {
    const char* name;
    const char* sql;
    unsigned outSize;
    const char* expected;
  } cases[] = {
      {"no rows", "SELECT 1 AS MinSysVer WHERE 0", 16, ""},
      {"first of several rows", "SELECT column1 AS MinSysVer FROM (VALUES (''5.1''), (''9.9''))",
       16, "5.1"},
      {"null", "SELECT NULL AS MinSysVer", 16, "NULL"},
      {"number", "SELECT 4 AS minsysver", 16, "4"},
      {"longer than the buffer", "SELECT ''4.2.1234'' AS MinSysVer", 4, "4.2"},
      {"buffer of one byte", "SELECT ''4.2'' AS MinSysVer", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call(withHighestQuery(c.sql), c.outSize, 0, 0), c.expected) << c.name;
  }
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(AlgMinSysVer, SizeZeroWritesNothing) {
  // No byte is available even for a terminator, so the call fails without a box and the text read
  // back is the 8 guard bytes.
  EXPECT_EQ(call(example(), 0, 0, -1), "xxxxxxxx");
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(AlgMinSysVer, EngineFailuresAreReportedAndLeaveTheBufferEmpty) {
  const std::string missing = dir_.file("missing.db");
  EXPECT_EQ(call(missing, 16, 0, -1), "");
  expectOneBox(
      daoReport("Cannot open the database '" + missing + "': unable to open database file.",
                missing),
      kDatabaseTitle);
  platform_.boxes.clear();

  // The query opens and has a row, but its only column is Version, so the failure comes from the
  // field lookup.
  const std::string noField = withHighestQuery("SELECT 1 AS Version");
  EXPECT_EQ(call(noField, 16, 0, -1), "");
  expectOneBox(
      daoReport(engineSays("Field 'MinSysVer' is not in the stored query 'KVQ_HighestSysVerHX'.",
                           "The collection holds no item named 'MinSysVer'."),
                noField),
      kDatabaseTitle);
}

TEST_F(AlgMinSysVer, MemoryExhaustionIsReportedWithoutAFullStop) {
  const std::string path = example();
  const test::ScopedStatementFault fault([](const std::string&) { throw std::bad_alloc(); });
  EXPECT_EQ(call(path, 16, 0, -1), "");
  expectOneBox(memoryReport(path, false), kDatabaseTitle);
}

TEST_F(AlgMinSysVer, OtherFailuresLeaveTheEngineRunningUntilTheNextExportOrUnload) {
  const std::string path = example();
  for (const bool byUnload : {false, true}) {
    {
      const test::ScopedStatementFault fault([](const std::string& sql) {
        // Statements without this name pass, so the database is already open when the exception
        // comes.
        if (sql.find("MinSysVer") != std::string::npos) throw std::runtime_error("injected");
      });
      // Starts non-empty, so that the empty text found after the throw proves the export cleared
      // it.
      char buffer[16] = "x";
      EXPECT_THROW(GetAlgMinSysVer(path.c_str(), buffer, sizeof buffer, 0, window()),
                   std::runtime_error);
      EXPECT_STREQ(buffer, "");
    }
    expectOneBox(unknownReport(path), kDatabaseTitle);
    platform_.boxes.clear();
    EXPECT_EQ(database::openDatabaseCount(), 0U);
    // The exception closed the database but went past the engine's shutdown; the next export that
    // ends normally, or the unload, makes up for it.
    EXPECT_TRUE(database::isEngineRunning());
    if (byUnload) {
      frame::VantrelApp::ExitInstance();
    } else {
      EXPECT_EQ(call(path, 16, 1, 0), "4.2");
    }
    EXPECT_FALSE(database::isEngineRunning());
  }
}

}  // namespace
}  // namespace vantrel
