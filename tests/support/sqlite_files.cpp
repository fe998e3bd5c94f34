#include "support/sqlite_files.h"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string_view>

#include "database/engine/jet_signature.h"
#include "database/example_schema.h"
#include "jet_image.h"

namespace vantrel::test {
namespace {

// The VFS that reads the file: Jet fixtures need the one that skips their header page.
const char* vfsFor(const std::string& path) {
  std::array<char, database::kJetSignatureSize> start{};
  std::ifstream in(path, std::ios::binary);
  in.read(start.data(), start.size());
  const std::span bytes(reinterpret_cast<const unsigned char*>(start.data()),
                        static_cast<std::size_t>(in.gcount()));
  return database::hasJetSignature(bytes) ? jet_image::vfsName() : nullptr;
}

}  // namespace

FixtureEngine fixtureEngine() {
  // Only the exact text "jet" selects Jet; an unset variable or any other value means SQLite.
  const char* chosen = std::getenv("VANTREL_FIXTURE_ENGINE");
  return chosen != nullptr && std::string_view(chosen) == "jet" ? FixtureEngine::Jet
                                                                : FixtureEngine::Sqlite;
}

RawConnection::RawConnection(const std::string& path) {
  const int result = sqlite3_open_v2(path.c_str(), &connection_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfsFor(path));
  if (result != SQLITE_OK) {
    // SQLite can hand out a connection even when opening fails, and the destructor does not run
    // for a constructor that throws, so it is closed here.
    sqlite3_close(connection_);
    throw std::runtime_error("cannot open " + path);
  }
}

RawConnection::~RawConnection() { sqlite3_close(connection_); }

void RawConnection::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message belongs to SQLite and must be copied before it is freed.
    const std::string text = message != nullptr ? message : "unknown failure";
    sqlite3_free(message);
    throw std::runtime_error(text + " in: " + sql);
  }
}

void createDatabase(const std::string& path, const std::string& script) {
  if (fixtureEngine() == FixtureEngine::Jet) {
    createJetDatabase(path, script);
  } else {
    RawConnection(path).exec(script);
  }
}

void createJetDatabase(const std::string& path, const std::string& script) {
  // Must be asked before the connection opens, because opening creates the file.
  const bool created = !std::filesystem::exists(path);
  // The temporary connection closes at the end of this statement, so the file is complete and no
  // longer open when the header is put in front.
  RawConnection(path).exec(script);
  if (created) jet_image::wrapSqliteFile(path);
}

std::string createExampleDatabase(const std::string& path) {
  createDatabase(path, kExampleSchemaSql);
  return path;
}

std::string leftByADeadWriter(const std::string& database, const std::string& copy,
                              int halfWrittenMajorVersion) {
  createDatabase(database,
                 "CREATE TABLE Filler (Text TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 200) INSERT INTO Filler SELECT hex(randomblob(500)) FROM n;");
  RawConnection writer(database);
  // A cache of one page makes the writer spill its changes into the file before the commit.
  writer.exec(
      "PRAGMA cache_size = 1; BEGIN; UPDATE Filler SET Text = 'changed';"
      "UPDATE Schema SET MajorVersion = " +
      std::to_string(halfWrittenMajorVersion) + ";");
  std::filesystem::copy_file(database, copy);
  std::filesystem::copy_file(database + "-journal", copy + "-journal");
  return copy;
}

std::string queryText(const std::string& path, const std::string& sql) {
  std::string text = "<none>";
  // Captures nothing, so that it converts to SQLite's C callback; the result text travels through
  // the void pointer instead.
  const auto take = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "<null>";
    return 1;  // the first row is enough
  };
  sqlite3* connection = nullptr;
  sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, vfsFor(path));
  const int result = sqlite3_exec(connection, sql.c_str(), take, &text, nullptr);
  sqlite3_close(connection);
  // Stopping after the first row makes sqlite3_exec return SQLITE_ABORT, which is success here.
  if (result != SQLITE_OK && result != SQLITE_ABORT) {
    throw std::runtime_error("query failed: " + sql);
  }
  return text;
}

std::optional<std::size_t> openDescriptorCount() {
#ifdef _WIN32
  // Under Wine, /proc/self/fd is the emulator's own, which it changes as it pleases.
  return std::nullopt;
#else
  std::error_code error;
  std::filesystem::directory_iterator entries("/proc/self/fd", error);
  if (error) return std::nullopt;
  std::size_t count = 0;
  for (const auto& entry : entries) {
    static_cast<void>(entry);
    ++count;
  }
  // Includes the descriptor the iterator itself holds on the folder. Both of two counts contain
  // it, so comparing them still works.
  return count;
#endif
}

}  // namespace vantrel::test
