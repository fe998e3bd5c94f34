#include "example_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "database/example_schema.h"

namespace vantrel::tool {
namespace {

struct ConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};

struct MessageFree {
  void operator()(char* message) const { sqlite3_free(message); }
};

// Builds the database beside its target and moves it into place, so that a failure
// leaves no half-written file at the path.
void build(const std::filesystem::path& path) {
  // SQLite takes its file names in UTF-8, on Windows too.
  const std::u8string name = path.u8string();
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(std::string(name.begin(), name.end()).c_str(), &opened,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::unique_ptr<sqlite3, ConnectionCloser> connection(opened);
  if (status != SQLITE_OK) {
    throw std::runtime_error(std::string("cannot create it: ") + sqlite3_errstr(status));
  }
  char* message = nullptr;
  sqlite3_exec(connection.get(), kExampleSchemaSql, nullptr, nullptr, &message);
  const std::unique_ptr<char, MessageFree> failure(message);
  if (failure) throw std::runtime_error(std::string("cannot write it: ") + failure.get());
}

}  // namespace

void writeExampleDatabase(const std::filesystem::path& path) {
  std::filesystem::path staging = path;
  staging += ".new";
  std::error_code ignored;
  std::filesystem::remove(staging, ignored);
  try {
    build(staging);
    std::error_code moved;
    std::filesystem::rename(staging, path, moved);
    if (moved) throw std::runtime_error("cannot move it into place: " + moved.message());
  } catch (const std::exception&) {
    std::filesystem::remove(staging, ignored);
    throw;
  }
}

const std::vector<std::string>& exampleAlgorithmFiles() {
  static const std::vector<std::string> names{"hx100.elf", "hx220.elf", "mz10.elf", "wq5.elf",
                                              "wq6.elf"};
  return names;
}

}  // namespace vantrel::tool
