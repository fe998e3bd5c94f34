#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "database/engine/engine.h"
#include "support/engine_faults.h"
#include "support/engine_fixture.h"
#include "support/recording_platform.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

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
    std::string path = createExampleDatabase(dir_.file(std::to_string(++databases_) + ".db"));
    createDatabase(path, "DELETE FROM Schema;" +
                             (values.empty() ? "" : "INSERT INTO Schema VALUES " + values + ";"));
    return path;
  }

  // The engine's own description of a failure: each engine words it its own way.
  static std::string engineSays(const std::string& sqlite, const std::string& jet) {
    return fixtureEngine() == FixtureEngine::Jet ? jet : sqlite;
  }

  static constexpr const char* kDatabaseTitle = "Vantrel.dll Database Error";

  static std::string daoReport(const std::string& description, const std::string& path) {
    return description +
           "\n\nCDaoException exception occurred in Vantrel.dll while accessing file " + path;
  }

  static std::string unknownReport(const std::string& path) {
    return "Unknown exception occurred in Vantrel.dll while accessing file " + path;
  }

  // The update ends this report with a full stop, the queries do not.
  static std::string memoryReport(const std::string& path, bool fullStop) {
    return "Out of memory.\n\nCMemoryException exception occurred in Vantrel.dll while "
           "accessing file " +
           path + (fullStop ? "." : "");
  }

  // Checks the one box shown: its text, its title and that the caller's window owns it.
  void expectOneBox(const std::string& text, const char* title) {
    ASSERT_EQ(platform_.boxes.size(), 1U) << text;
    EXPECT_EQ(platform_.boxes[0].text, text);
    EXPECT_EQ(platform_.boxes[0].title, std::string(title));
    EXPECT_EQ(platform_.boxes[0].owner, window());
    EXPECT_EQ(platform_.boxes[0].style, 0U);
  }

  void* window() { return &windowHandle_; }

  RecordingPlatform platform_;

 private:
  int windowHandle_ = 0;
  int databases_ = 0;
};

// The database exports, for tests that look only at their results and boxes.
inline int versions(const std::string& path, void* window = nullptr) {
  int major = 0;
  int minor = 0;
  int hostMajor = 0;
  int hostMinor = 0;
  return GetDbVersionNumbers(path.c_str(), &major, &minor, &hostMajor, &hostMinor, window);
}

inline int versionsWithBuild(const std::string& path, void* window = nullptr) {
  int major = 0;
  int minor = 0;
  int build = 0;
  char type[64] = {};
  int hostMajor = 0;
  int hostMinor = 0;
  return GetDbVersionNumbersV2(path.c_str(), &major, &minor, &build, type, &hostMajor, &hostMinor,
                               window);
}

// The text read goes to `text` where one is given.
inline int minSysVer(const std::string& path, int family, void* window = nullptr,
                     std::string* text = nullptr) {
  char buffer[32] = {};
  const int result = GetAlgMinSysVer(path.c_str(), buffer, sizeof buffer, family, window);
  if (text != nullptr) *text = buffer;
  return result;
}

// The example database's installed files, as installedFiles gives them.
inline constexpr const char* kExampleInstalled = "HX100.ELF HX220.ELF MZ10.ELF WQ5.ELF WQ6.ELF";

// The installed files, by name.
inline std::string installedFiles(const std::string& path) {
  return queryText(path,
                   "SELECT group_concat(FileName, ' ') FROM "
                   "(SELECT FileName FROM Algorithm WHERE Installed ORDER BY FileName)");
}

// The folder "algorithms" in dir, made with an empty file of each name given.
inline std::string algorithmsFolder(const TempDir& dir,
                                    std::initializer_list<std::string_view> files = {}) {
  std::string folder = dir.file("algorithms");
  std::filesystem::create_directory(folder);
  for (const std::string_view name : files) dir.write("algorithms/" + std::string(name), "");
  return folder;
}

}  // namespace vantrel::test
