#include "support/sqlite_files.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "database/example_schema.h"

namespace vantrel::test {

RawConnection::RawConnection(const std::string& path) {
  const int result = sqlite3_open_v2(path.c_str(), &connection_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_close(connection_);
    throw std::runtime_error("cannot open " + path);
  }
}

RawConnection::~RawConnection() { sqlite3_close(connection_); }

void RawConnection::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message != nullptr ? message : "unknown failure";
    sqlite3_free(message);
    throw std::runtime_error(text + " in: " + sql);
  }
}

void createDatabase(const std::string& path, const std::string& script) {
  RawConnection(path).exec(script);
}

std::string createExampleDatabase(const std::string& path) {
  createDatabase(path, kExampleSchemaSql);
  return path;
}

std::string queryText(const std::string& path, const std::string& sql) {
  std::string text = "<none>";
  const auto take = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "<null>";
    return 1;  // the first row is enough
  };
  sqlite3* connection = nullptr;
  sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  const int result = sqlite3_exec(connection, sql.c_str(), take, &text, nullptr);
  sqlite3_close(connection);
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
  return count;
#endif
}

}  // namespace vantrel::test
