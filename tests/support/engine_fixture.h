#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "support/temp_dir.h"

namespace vantrel::test {

// Checks after each test that the engine left nothing behind: no open database, no
// memory of SQLite's still held (a connection or statement holds some), no descriptor.
// Then shuts the engine down, so that every test starts without it.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The example schema database in the test's folder.
  std::string example();
  // The same as a Jet file whatever the fixture engine, with the script run after the schema.
  std::string jetExample(const std::string& script = "");

  // A script that adds FamilyOfQry, a stored query with parameter 0, to the example.
  static const char* const kFamilyOfQuery;
  // Row sets opened over FamilyOfQry see the value set on it, each time another.
  static void expectRowSetsOverFamilyOfQuerySeeItsValue(database::Database& db);

  TempDir dir_;

 private:
  std::int64_t memoryBefore_ = 0;
  std::optional<std::size_t> descriptorsBefore_;
};

// The description of the database failure the call raises; none when it succeeds.
template <typename Call>
std::optional<std::string> failureOf(Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (const database::DatabaseException& failure) {
    return failure.description();
  }
  return std::nullopt;
}

}  // namespace vantrel::test
