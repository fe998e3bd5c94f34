#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "inspect/check_database.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"

namespace vantrel {
namespace {

using inspect::Finding;
using inspect::Severity;

class CheckDatabaseTest : public test::EngineTest {};

std::string listed(const inspect::Findings& findings) {
  std::string text;
  for (const Finding& f : findings.all()) {
    text += std::string(inspect::severityName(f.severity)) + ": " + f.where + ": " + f.what + "\n";
  }
  return text;
}

bool has(const inspect::Findings& findings, Severity severity, const std::string& where,
         const std::string& what) {
  const auto& all = findings.all();
  return std::any_of(all.begin(), all.end(), [&](const Finding& f) {
    return f.severity == severity && f.where == where && f.what.find(what) != std::string::npos;
  });
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CheckDatabaseTest, ExampleDatabaseIsClean) {
  const inspect::DatabaseCheck check = inspect::checkDatabase(example(), {0, 1, 2});
  EXPECT_TRUE(check.opened);
  EXPECT_EQ(check.findings.count(Severity::Error), 0) << listed(check.findings);
  EXPECT_EQ(check.findings.count(Severity::Warning), 0) << listed(check.findings);
  // What the exports give for it now, and the gate they pass.
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 0, stored query \"KVQ_HighestSysVerHX\"",
                  "GetAlgMinSysVer gives \"2.10\" now"));
  EXPECT_TRUE(has(check.findings, Severity::Note, "family 1",
                  "update-algs runs: it reads the schema version 8.129, at or above 4.0"));
}

struct BrokenCase {
  const char* name;
  const char* sql;  // one statement on a copy of the example
  Severity severity;
  const char* where;
  const char* what;
};

constexpr const char* kHx = "family 0, stored query \"KVQ_HighestSysVerHX\"";

const BrokenCase kBroken[] = {
    {"no Schema table", "DROP TABLE Schema", Severity::Error, "table Schema",
     "cannot be read by the version queries"},
    {"no rows in Schema", "DELETE FROM Schema", Severity::Error, "table Schema", "holds no rows"},
    {"no DB_VERSION row", "DELETE FROM Schema WHERE SubjectArea = 'DB_VERSION'", Severity::Error,
     "Schema row DB_VERSION", "is missing: the version queries give the schema version -1.-1"},
    {"no MIN_KVWIN_VERSION row", "DELETE FROM Schema WHERE SubjectArea = 'MIN_KVWIN_VERSION'",
     Severity::Error, "Schema row MIN_KVWIN_VERSION", "is missing"},
    {"two DB_VERSION rows", "INSERT INTO Schema VALUES ('DB_VERSION', 8, 130, 1043, 'Release')",
     Severity::Warning, "Schema row DB_VERSION",
     "appears 2 times with different numbers: the last one read, 8.130, wins"},
    {"a version number that is text",
     "UPDATE Schema SET MinorVersion = 'two' WHERE SubjectArea = 'MIN_KVWIN_VERSION'",
     Severity::Error, "Schema row MIN_KVWIN_VERSION, MinorVersion",
     "is the text \"two\", not an integer: the exports read it as 0"},
    {"no build number", "UPDATE Schema SET BuildVersion = NULL WHERE SubjectArea = 'DB_VERSION'",
     Severity::Error, "Schema row DB_VERSION, BuildVersion",
     "is null: at version 8.129 GetDbVersionNumbersV2 reads the build number"},
    {"no build type", "UPDATE Schema SET BuildType = NULL WHERE SubjectArea = 'DB_VERSION'",
     Severity::Error, "Schema row DB_VERSION, BuildType", "is null"},
    {"no BuildType column", "ALTER TABLE Schema DROP COLUMN BuildType", Severity::Error,
     "table Schema", "cannot be read by the build query"},
    {"a version below the gate",
     "UPDATE Schema SET MajorVersion = 3 WHERE SubjectArea = 'DB_VERSION'", Severity::Warning,
     "family 1", "update-algs changes nothing: it reads the schema version 3.129, below 4.0"},
    {"a missing stored query", "DELETE FROM StoredQuery WHERE Name = 'KVQ_HighestSysVerMZ'",
     Severity::Error, "family 1, stored query \"KVQ_HighestSysVerMZ\"", "fails: "},
    {"a query that does not prepare",
     "UPDATE StoredQuery SET Sql = 'UPDATE NoSuchTable SET Installed = 0' "
     "WHERE Name = 'ClrAllAlgInstalledFlagsQry'",
     Severity::Error, "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"", "fails: "},
    {"no MinSysVer field",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS Version FROM Algorithm' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "has no field MinSysVer (its fields: Version)"},
    {"no MinSysVer field and no rows",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS Version FROM Algorithm WHERE 0' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "GetAlgMinSysVer fails once it gives a row"},
    {"a highest-version query that changes rows",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1' "
     "WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "is not a row source (it changes rows)"},
    {"a highest-version query with a parameter",
     "UPDATE StoredQuery SET Sql = 'SELECT MinSysMajor AS MinSysVer FROM Algorithm "
     "WHERE Family = ?1' WHERE Name = 'KVQ_HighestSysVerHX'",
     Severity::Error, kHx, "takes 1 parameter, which GetAlgMinSysVer does not set"},
    {"a clear-all query with a parameter",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 0 WHERE Family = ?1' "
     "WHERE Name = 'ClrAllAlgInstalledFlagsQry'",
     Severity::Error, "family 0, stored query \"ClrAllAlgInstalledFlagsQry\"",
     "takes 1 parameter, which update-algs --clear does not set"},
    {"a clear-all query that changes the schema",
     "UPDATE StoredQuery SET Sql = 'DROP TABLE Algorithm' WHERE Name = "
     "'ClrAllAlgInstalledFlagsMZQry'",
     Severity::Error, "family 1, stored query \"ClrAllAlgInstalledFlagsMZQry\"",
     "does not change rows (it changes the schema)"},
    {"a clear-all query that only reads",
     "UPDATE StoredQuery SET Sql = 'SELECT 0' WHERE Name = 'ClrAllAlgInstalledFlagsWQQry'",
     Severity::Error, "family 2, stored query \"ClrAllAlgInstalledFlagsWQQry\"",
     "does not change rows (it only reads rows)"},
    {"a set-flag query without a parameter",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 WHERE Family = 0' "
     "WHERE Name = 'SetAlgInstalledFlagQry'",
     Severity::Error, "family 0, stored query \"SetAlgInstalledFlagQry\"",
     "takes 0 parameters, but update-algs sets exactly one"},
    {"a set-flag query with two parameters",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 1 "
     "WHERE FileName = ?1 OR FileName = ?2' WHERE Name = 'SetAlgInstalledFlagWQQry'",
     Severity::Error, "family 2, stored query \"SetAlgInstalledFlagWQQry\"", "takes 2 parameters"},
    {"a query that attaches another database",
     "UPDATE StoredQuery SET Sql = 'ATTACH ''other.db'' AS other' "
     "WHERE Name = 'SetAlgInstalledFlagMZQry'",
     Severity::Error, "family 1, stored query \"SetAlgInstalledFlagMZQry\"",
     "reaches outside the database"},
    {"a query of two statements",
     "UPDATE StoredQuery SET Sql = 'UPDATE Algorithm SET Installed = 0 WHERE Family = 2; "
     "DELETE FROM Algorithm' WHERE Name = 'ClrAllAlgInstalledFlagsWQQry'",
     Severity::Error, "family 2, stored query \"ClrAllAlgInstalledFlagsWQQry\"", "fails: "},
};

class BrokenCopy : public CheckDatabaseTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCopy, GivesItsFinding) {
  const BrokenCase& broken = GetParam();
  const std::string path = example();
  test::createDatabase(path, broken.sql);
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  EXPECT_TRUE(check.opened);
  EXPECT_TRUE(has(check.findings, broken.severity, broken.where, broken.what))
      << listed(check.findings);
  // An error makes the check fail; a warning alone does not.
  EXPECT_EQ(check.findings.count(Severity::Error) > 0, broken.severity == Severity::Error)
      << listed(check.findings);
  for (const Finding& f : check.findings.all()) {
    if (f.severity != Severity::Note) {
      EXPECT_FALSE(f.fix.empty()) << f.where << ": " << f.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenCopy, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& param) {
                           std::string name = param.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) {
                                 return std::isalnum(static_cast<unsigned char>(c)) == 0;
                               },
                               '_');
                           return name;
                         });

TEST_F(CheckDatabaseTest, WritesNothingAndReadsAReadOnlyFile) {
  namespace fs = std::filesystem;
  const std::string path = example();
  test::createDatabase(path, "DELETE FROM StoredQuery WHERE Name = 'SetAlgInstalledFlagQry'");
  const std::string before = bytesOf(path);
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(check.opened);
  EXPECT_EQ(check.findings.count(Severity::Error), 1) << listed(check.findings);
  EXPECT_EQ(bytesOf(path), before);
}

// Without a version the update fails rather than passing or closing its gate.
TEST_F(CheckDatabaseTest, NoGateWhereTheVersionQueriesFail) {
  const std::string path = example();
  test::createDatabase(path, "DROP TABLE Schema");
  const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
  for (const Finding& f : check.findings.all()) {
    EXPECT_EQ(f.what.find("update-algs"), std::string::npos) << f.where << ": " << f.what;
  }
}

TEST_F(CheckDatabaseTest, OnlyTheFamiliesAsked) {
  const inspect::DatabaseCheck check = inspect::checkDatabase(example(), {2});
  for (const Finding& f : check.findings.all()) {
    EXPECT_EQ(f.where.rfind("family 2", 0), 0U) << f.where;
  }
  EXPECT_FALSE(check.findings.all().empty());
}

TEST_F(CheckDatabaseTest, AFileThatDoesNotOpenIsOneError) {
  const std::string notADatabase = dir_.write("notes.txt", "not a database at all, just text");
#ifdef _WIN32
  const std::vector<std::string> paths = {notADatabase, dir_.file("missing.db")};
#else
  // Here a Jet file has no engine: its description says so.
  const std::vector<std::string> paths = {notADatabase, dir_.file("missing.db"), jetExample()};
#endif
  for (const std::string& path : paths) {
    const inspect::DatabaseCheck check = inspect::checkDatabase(path, {0, 1, 2});
    EXPECT_FALSE(check.opened) << path;
    ASSERT_EQ(check.findings.all().size(), 1U) << listed(check.findings);
    EXPECT_EQ(check.findings.all()[0].where, path);
    EXPECT_EQ(check.findings.all()[0].severity, Severity::Error);
  }
#ifndef _WIN32
  EXPECT_NE(inspect::checkDatabase(paths.back(), {0}).findings.all()[0].what.find("Windows only"),
            std::string::npos);
#endif
}

}  // namespace
}  // namespace vantrel
