/*
 * Implements the fixture that brackets each engine test with resource measurements and builds its
 * example databases. SetUp records SQLite's memory use and the open descriptors; TearDown compares
 * them with the state after the test and only then shuts the engine down. The remaining members
 * supply a stored query with a parameter and a check that reopened row sets follow its value.
 */
#include "support/engine_fixture.h"

#include <sqlite3.h>

#include <utility>

#ifdef _WIN32
#include <objbase.h>
#endif

#include "database/engine/engine.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/example_schema.h"
#include "database/variant_to_text.h"
#include "support/sqlite_files.h"

namespace vantrel::test {

void EngineTest::SetUp() {
  // Comes before the measurement, so that memory taken by SQLite's own start-up is part of the
  // baseline and not reported as a leak.
  sqlite3_initialize();
  memoryBefore_ = sqlite3_memory_used();
  descriptorsBefore_ = openDescriptorCount();
}

void EngineTest::TearDown() {
  EXPECT_EQ(database::openDatabaseCount(), 0U);
  EXPECT_EQ(sqlite3_memory_used(), memoryBefore_) << "a connection or statement remains";
  EXPECT_EQ(openDescriptorCount(), descriptorsBefore_);
  database::shutdownEngine();
#ifdef _WIN32
  // The engine's COM initialisation is balanced: the thread has none left.
  const HRESULT initialised = CoInitialize(nullptr);
  EXPECT_EQ(initialised, S_OK) << "COM is still initialised on the thread";
  // S_FALSE, which reports that COM was already initialised, is a success code too and needs its
  // own CoUninitialize; SUCCEEDED covers both cases.
  if (SUCCEEDED(initialised)) CoUninitialize();
#endif
}

std::string EngineTest::example() { return createExampleDatabase(dir_.file("example.db")); }

std::string EngineTest::jetExample(const std::string& script) {
  std::string path = dir_.file("example.db");
  createJetDatabase(path, kExampleSchemaSql);
  if (!script.empty()) createJetDatabase(path, script);
  return path;
}

const char* const EngineTest::kFamilyOfQuery = R"(
  INSERT INTO StoredQuery VALUES ('FamilyOfQry', 'SELECT Family FROM Algorithm WHERE FileName = ?1');
)";

void EngineTest::expectRowSetsOverFamilyOfQuerySeeItsValue(database::Database& db) {
  database::QueryDef query(db);
  query.open("FamilyOfQry");
  database::Recordset rows(db);
  for (const auto& [name, family] : {std::pair{"MZ10.ELF", "1"}, std::pair{"WQ5.ELF", "2"}}) {
    // The query stays open and only its parameter changes; index 0 here is ?1 in the SQL.
    query.setParamValue(0, name);
    rows.open(query);
    ASSERT_FALSE(rows.isEOF()) << name;
    EXPECT_EQ(database::VariantToText(rows.getFieldValue("Family")), family);
  }
}

}  // namespace vantrel::test
