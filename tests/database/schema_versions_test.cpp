#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/engine/engine.h"
#include "database/export_fixture.h"
#include "database/version_rules.h"
#include "vantrel.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantrel {
namespace {

constexpr const char* kSchemaTitle = "Database Error";
// Put into the build version before a call, so that an output left alone can be told from one set
// to 0.
constexpr int kUntouched = 777;

// The members start at 0, while the exports give -1 for a number they did not find, so a -1 proves
// that the output was written.
struct Numbers {
  int major = 0, minor = 0, minHostMajor = 0, minHostMinor = 0;
  bool operator==(const Numbers&) const = default;
};

struct SchemaCase {
  const char* name = nullptr;
  const char* rows = nullptr;  // Schema rows as SQL values; "" for none
  int result = 0;
  Numbers numbers;
  int buildVersion = 0;             // kUntouched: not written
  const char* buildType = nullptr;  // "untouched": not written
  const char* boxFormat = nullptr;  // the "Database Error" box with %s for the path; null for none
};

// DB_VERSION\0x: its text ends at the zero byte, but the engine's comparison sees it all.
const SchemaCase kCases[] = {
    {"empty table",
     "",
     -1,
     {-1, -1, -1, -1},
     kUntouched,
     "untouched",
     "Database %s doesn't contain a version number."},
    {"no DB_VERSION row",
     "('MIN_KVWIN_VERSION', 5, 2, 9, 'x')",
     0,
     {-1, -1, 5, 2},
     0,
     "untouched",
     nullptr},
    {"near misses",
     "('db_version', 8, 129, 1, 'a'), ('DB_VERSION ', 8, 129, 1, 'b')",
     0,
     {-1, -1, -1, -1},
     0,
     "untouched",
     nullptr},
    {"8.129",
     "('DB_VERSION', 8, 129, 1042, 'Release'), ('MIN_KVWIN_VERSION', 5, 2, NULL, NULL)",
     0,
     {8, 129, 5, 2},
     1042,
     "Release",
     nullptr},
    {"8.128",
     "('DB_VERSION', 8, 128, 1042, 'Release')",
     0,
     {8, 128, -1, -1},
     0,
     "untouched",
     nullptr},
    {"9.0", "('DB_VERSION', 9, 0, 1042, 'Release')", 0, {9, 0, -1, -1}, 0, "untouched", nullptr},
    {"7.200",
     "('DB_VERSION', 7, 200, 1042, 'Release')",
     0,
     {7, 200, -1, -1},
     0,
     "untouched",
     nullptr},
    {"9.200", "('DB_VERSION', 9, 200, 5, 'Beta')", 0, {9, 200, -1, -1}, 5, "Beta", nullptr},
    {"last row wins",
     "('DB_VERSION', 1, 1, 0, ''), ('OTHER', 3, 3, 0, ''), ('DB_VERSION', 2, 5, 0, '')",
     0,
     {2, 5, -1, -1},
     0,
     "untouched",
     nullptr},
    {"null build type", "('DB_VERSION', 8, 129, 7, NULL)", 0, {8, 129, -1, -1}, 7, "NULL", nullptr},
    {"no build row",
     "(CAST(x'44425F56455253494F4E0078' AS TEXT), 8, 129, 7, 'x')",
     -1,
     {8, 129, -1, -1},
     kUntouched,
     "untouched",
     "Database %s doesn't contain a build version number."},
};

class SchemaVersions : public test::DatabaseExportTest {
 protected:
  // The build outputs are passed on as given, so a test may hand in null for either of them.
  int callV2(const std::string& path, Numbers& n, int* buildVersion, char* buildType) {
    return GetDbVersionNumbersV2(path.c_str(), &n.major, &n.minor, buildVersion, buildType,
                                 &n.minHostMajor, &n.minHostMinor, window());
  }
  // Takes no build outputs, because the first export has none.
  int callV1(const std::string& path, Numbers& n) {
    return GetDbVersionNumbers(path.c_str(), &n.major, &n.minor, &n.minHostMajor, &n.minHostMinor,
                               window());
  }
};

TEST_F(SchemaVersions, EdgeCasesOverFixtureDatabases) {
  for (const SchemaCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = exampleWithSchemaRows(c.rows);
    Numbers numbers;
    int buildVersion = kUntouched;
    char buildType[32] = "untouched";
    // The build is read only when both parts are high enough: in the table 8.129 and 9.200 give
    // one, but 9.0 and 7.200 do not, so a higher major does not make up for a low minor. Below
    // that the build version becomes 0 and the build type keeps its old text.
    EXPECT_EQ(callV2(path, numbers, &buildVersion, buildType), c.result);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(buildVersion, c.buildVersion);
    EXPECT_STREQ(buildType, c.buildType);
    if (c.boxFormat != nullptr) {
      std::string text = c.boxFormat;
      // The path is known only once the database is built, so it replaces the two characters of
      // the placeholder here.
      text.replace(text.find("%s"), 2, path);
      expectOneBox(text, kSchemaTitle);
    } else {
      EXPECT_TRUE(platform_.boxes.empty());
    }
    // Holds for the failing cases too: a result of -1 must not leave the engine running.
    EXPECT_FALSE(database::isEngineRunning());

    // The first export never asks for the build and gives the same four numbers.
    Numbers same;
    // The box of the previous call would otherwise still be there when the next case looks for
    // none or just one.
    platform_.boxes.clear();
    const int sameResult = callV1(path, same);
    EXPECT_EQ(same, c.numbers);
    // Told by the word "build" in the expected box. In that case the second export gives -1 but
    // the first gives 0, because the four numbers were read; the empty table fails in both.
    const bool buildFailure =
        c.boxFormat != nullptr && std::strstr(c.boxFormat, "build") != nullptr;
    EXPECT_EQ(sameResult, buildFailure ? 0 : c.result);
    platform_.boxes.clear();
  }
}

// Jet's Integer and Byte columns come as 16- and 8-bit variants: read by their values. A
// real number keeps what the 32-bit slot holds, 0.
TEST_F(SchemaVersions, NarrowIntegersAreReadByValue) {
  const struct {
    const char* type;
    int read;
  } cases[] = {{"SMALLINT", 8}, {"SHORT", 8}, {"TINYINT", 8}, {"BYTE", 8}, {"DOUBLE", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string path = exampleWithSchemaRows("");
    const std::string type = c.type;
    test::createDatabase(path, "DROP TABLE Schema; CREATE TABLE Schema (SubjectArea TEXT, "
                               "MajorVersion " + type + ", MinorVersion " + type +
                               ", BuildVersion " + type +
                               ", BuildType TEXT);"
                               "INSERT INTO Schema VALUES ('DB_VERSION', 8, 200, 77, 'r'),"
                               "('MIN_KVWIN_VERSION', 5, 2, 0, NULL);");
    Numbers numbers;
    int buildVersion = kUntouched;
    EXPECT_EQ(callV2(path, numbers, &buildVersion, nullptr), 0);
    const int minor = c.read == 0 ? 0 : 200;
    EXPECT_EQ(numbers, (Numbers{c.read, minor, c.read == 0 ? 0 : 5, c.read == 0 ? 0 : 2}));
    EXPECT_EQ(buildVersion, c.read == 0 ? 0 : 77);
    EXPECT_TRUE(platform_.boxes.empty());
  }
}

// Each width by its own member, signed or not.
TEST(VersionNumber, EveryIntegerWidthKeepsItsSign) {
  using database::Variant;
  namespace vt = database::vt;
  Variant i1;
  i1.type = vt::kI1;
  i1.i1 = -5;
  Variant ui1;
  ui1.type = vt::kUi1;
  ui1.ui1 = 255;
  Variant i2;
  i2.type = vt::kI2;
  i2.i2 = -300;
  Variant ui2;
  ui2.type = vt::kUi2;
  ui2.ui2 = 65535;
  Variant i4;
  i4.type = vt::kI4;
  i4.i4 = -70000;
  Variant r8;
  r8.type = vt::kR8;
  r8.r8 = 8;
  EXPECT_EQ(database::versionNumberOf(i1), -5);
  EXPECT_EQ(database::versionNumberOf(ui1), 255);
  EXPECT_EQ(database::versionNumberOf(i2), -300);
  EXPECT_EQ(database::versionNumberOf(ui2), 65535);
  EXPECT_EQ(database::versionNumberOf(i4), -70000);
  EXPECT_EQ(database::versionNumberOf(r8), 0);
  EXPECT_FALSE(database::isIntegerVersion(r8));
}

// The database holds UTF-8; the caller gets the system code page (1252 under Wine), where a
// character it lacks becomes its default character.
TEST_F(SchemaVersions, BuildTypeComesInTheSystemCodePage) {
  const std::string path =
      exampleWithSchemaRows("('DB_VERSION', 8, 129, 7, 'caf\xC3\xA9 \xCE\xA9')");
  Numbers numbers;
  char buildType[32] = "untouched";
  EXPECT_EQ(callV2(path, numbers, nullptr, buildType), 0);
#ifdef _WIN32
  // Code page 1252 has the accented e as the single byte E9 but has no capital omega, which
  // therefore turns into a question mark.
  EXPECT_STREQ(buildType, "caf\xE9 ?");
#else
  EXPECT_STREQ(buildType, "caf\xC3\xA9 \xCE\xA9");
#endif
}

TEST_F(SchemaVersions, BuildOutputsAreWrittenOnlyWhereGiven) {
  // 8.128 is one below the first minor version with a build, so the text must stay as it was.
  const std::string below = exampleWithSchemaRows("('DB_VERSION', 8, 128, 9, 'b')");
  Numbers numbers;
  // Eight bytes are just enough for "Release" and its terminating zero, which the last call writes
  // here.
  char buildType[8] = "keep";
  EXPECT_EQ(callV2(below, numbers, nullptr, buildType), 0);
  EXPECT_STREQ(buildType, "keep");

  const std::string above = dir_.file("above.db");
  test::createExampleDatabase(above);
  int buildVersion = kUntouched;
  EXPECT_EQ(callV2(above, numbers, &buildVersion, nullptr), 0);
  EXPECT_EQ(buildVersion, 1042);
  EXPECT_EQ(callV2(above, numbers, nullptr, buildType), 0);
  EXPECT_STREQ(buildType, "Release");
  EXPECT_TRUE(platform_.boxes.empty());
}

// The two cases fail at different steps: the missing file when the database is opened, the other
// when its query is. Both must give -1 in all four numbers and leave the build version alone.
TEST_F(SchemaVersions, EngineFailuresAreReportedNamingThePath) {
  const std::string missing = dir_.file("missing.db");
  const std::string noTable = dir_.file("no-table.db");
  test::createDatabase(noTable, "CREATE TABLE Other (x)");
  const struct {
    std::string path;
    std::string description;
  } cases[] = {
      {missing, "Cannot open the database '" + missing + "': unable to open database file."},
      {noTable, engineSays("Cannot open the query 'SELECT DISTINCT Schema.SubjectArea, "
                           "Schema.MajorVersion, Schema.MinorVersion  FROM Schema': no such "
                           "table: Schema.",
                           "The query failed: no such table: Schema")},
  };
  for (const auto& c : cases) {
    Numbers numbers;
    int buildVersion = kUntouched;
    EXPECT_EQ(callV2(c.path, numbers, &buildVersion, nullptr), -1);
    EXPECT_EQ(numbers, (Numbers{-1, -1, -1, -1}));
    EXPECT_EQ(buildVersion, kUntouched);
    expectOneBox(daoReport(c.description, c.path), kDatabaseTitle);
    platform_.boxes.clear();
  }
}

TEST_F(SchemaVersions, MemoryExhaustionIsReportedWithoutAFullStop) {
  // The database is built before the fault is set, so the injected exception can't hit the
  // building of it.
  const std::string path = example();
  const test::ScopedStatementFault fault([](const std::string&) { throw std::bad_alloc(); });
  Numbers numbers;
  // The exception must not reach the caller: it becomes a result of -1 and a box.
  EXPECT_EQ(callV1(path, numbers), -1);
  expectOneBox(memoryReport(path, false), kDatabaseTitle);
}

TEST_F(SchemaVersions, OtherFailuresAreReportedAndRaisedAfterTheEngineIsShutDown) {
  const std::string path = example();
  const test::ScopedStatementFault fault(
      [](const std::string&) { throw std::runtime_error("injected"); });
  Numbers numbers;
  // Unlike exhausted memory, this exception passes on to the caller, but only after the box has
  // been shown and the database closed.
  EXPECT_THROW(callV2(path, numbers, nullptr, nullptr), std::runtime_error);
  expectOneBox(unknownReport(path), kDatabaseTitle);
  EXPECT_FALSE(database::isEngineRunning());
  EXPECT_EQ(database::openDatabaseCount(), 0U);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The host passes paths in the system's 8-bit code page; the engine must find the file.
TEST_F(SchemaVersions, DatabaseUnderANonAsciiNameIsFound) {
  const std::string source = test::createExampleDatabase(dir_.file("plain.db"));
  // A lone E9 byte is a character in code page 1252 but is not valid UTF-8, so a path handed on
  // unconverted would not do for an engine that expects UTF-8.
  const std::string path = dir_.file("caf\xE9.db");
#ifdef _WIN32
  // Takes the name in the same 8-bit form as the export does, and TRUE makes the copy fail if the
  // target exists.
  ASSERT_NE(CopyFileA(source.c_str(), path.c_str(), TRUE), 0);
#else
  std::filesystem::copy_file(source, path);
#endif
  Numbers numbers;
  EXPECT_EQ(callV1(path, numbers), 0);
  EXPECT_EQ(numbers, (Numbers{8, 129, 5, 2}));
  EXPECT_TRUE(platform_.boxes.empty());
}

}  // namespace
}  // namespace vantrel
