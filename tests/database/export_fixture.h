#pragma once

#include <string>

#include "database/engine/engine.h"
#include "support/engine_fixture.h"
#include "support/recording_platform.h"
#include "support/sqlite_files.h"

namespace vantrel::test {

// A database export's test: message boxes recorded, and after the test nothing of the
// engine left behind, the engine itself stopped included.
class DatabaseExportTest : public EngineTest {
 protected:
  void TearDown() override {
    EXPECT_FALSE(database::isEngineRunning());
    EngineTest::TearDown();
  }

  // A new example database with its Schema rows replaced by the given ones ("" for none).
  std::string exampleWithSchemaRows(const std::string& values) {
    std::string path = createExampleDatabase(dir.file(std::to_string(++databases_) + ".db"));
    createDatabase(path, "DELETE FROM Schema;" +
                             (values.empty() ? "" : "INSERT INTO Schema VALUES " + values + ";"));
    return path;
  }

  // The engine's own description of a failure: each engine words it its own way.
  static std::string engineSays(const std::string& sqlite, const std::string& jet) {
    return fixtureEngine() == FixtureEngine::Jet ? jet : sqlite;
  }

  static std::string daoReport(const std::string& description, const std::string& path) {
    return description +
           "\n\nCDaoException exception occurred in Vantrel.dll while accessing file " + path;
  }

  static std::string unknownReport(const std::string& path) {
    return "Unknown exception occurred in Vantrel.dll while accessing file " + path;
  }

  // Checks the one box shown: its text, its title and that the caller's window owns it.
  void expectOneBox(const std::string& text, const char* title) {
    ASSERT_EQ(platform.boxes.size(), 1U) << text;
    EXPECT_EQ(platform.boxes[0].text, text);
    EXPECT_EQ(platform.boxes[0].title, std::string(title));
    EXPECT_EQ(platform.boxes[0].owner, window());
    EXPECT_EQ(platform.boxes[0].style, 0U);
  }

  void* window() { return &windowHandle_; }

  RecordingPlatform platform;

 private:
  int windowHandle_ = 0;
  int databases_ = 0;
};

// Installs a statement fault for the guard's lifetime.
class ScopedStatementFault {
 public:
  explicit ScopedStatementFault(database::StatementFault fault) {
    database::setStatementFault(fault);
  }
  ScopedStatementFault(const ScopedStatementFault&) = delete;
  ScopedStatementFault& operator=(const ScopedStatementFault&) = delete;
  ~ScopedStatementFault() { database::setStatementFault(nullptr); }
};

}  // namespace vantrel::test
