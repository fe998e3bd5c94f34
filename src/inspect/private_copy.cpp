#include "inspect/private_copy.h"

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::inspect {
namespace {

namespace fs = std::filesystem;

struct Closer {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using UniqueConnection = std::unique_ptr<sqlite3, Closer>;

// Engine file names are UTF-8 on every system.
fs::path pathOf(const std::string& engineName) {
  return {std::u8string(engineName.begin(), engineName.end())};
}

std::string engineNameOf(const fs::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

[[noreturn]] void raise(sqlite3* connection, int result, const std::string& context) {
  const char* message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
  const int code = connection != nullptr ? sqlite3_extended_errcode(connection) : result;
  if ((code & 0xFF) == SQLITE_NOMEM) throw std::bad_alloc();
  throw CopyFailure(context + ": " + database::hostText(message) + ".", code);
}

UniqueConnection connect(const std::string& engineName, int flags, const std::string& context) {
  sqlite3* raw = nullptr;
  const int result =
      sqlite3_open_v2(engineName.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  UniqueConnection connection(raw);
  if (result != SQLITE_OK) raise(connection.get(), result, context);
  // As long as the engine waits for another process's lock when the host calls.
  sqlite3_busy_timeout(connection.get(), database::kBusyTimeoutMilliseconds);
  return connection;
}

// The first read: the header and schema, and the journal's judgement.
int readHeader(sqlite3* connection) {
  return sqlite3_table_column_metadata(connection, "main", "sqlite_master", nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
}

// A folder of the system's temporary one that only this process uses, removed with what is
// in it.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
      path_ = base / ("vantrel-check-" + std::to_string(random()));
      if (fs::create_directory(path_)) break;
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void copyInto(sqlite3* source, sqlite3* target, const std::string& context) {
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
  if (backup == nullptr) raise(target, sqlite3_errcode(target), context);
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) raise(source, stepped, context);
  if (finished != SQLITE_OK) raise(target, finished, context);
}

// Whether the SQLite file at the engine name is in write-ahead-log mode (bytes 18 and 19 of
// its header, the versions to write and read it with, are 2). A reader of such a file makes
// a shared-memory file and an empty log beside it, and writes the one that is there.
bool inWalMode(const std::string& engineName) {
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  std::ifstream file(pathOf(engineName), std::ios::binary);
  std::array<char, 20> header{};
  file.read(header.data(), header.size());
  if (file.gcount() != static_cast<std::streamsize>(header.size())) return false;
  return std::string_view(header.data(), kMagic.size()) == kMagic &&
         (header[18] == 2 || header[19] == 2);
}

// Copies of the file and of the journal or log beside it, if there is one, and a connection
// allowed to write the copies applies that at its first read, as the host's next call does
// to the file: a hot journal is rolled back, a log's commits are read.
void copyWithCompanion(const std::string& path, const std::string& companionName, sqlite3* target,
                       const std::string& context) {
  const std::string suffix = "-" + companionName;
  std::optional<PrivateFolder> folder;
  std::string file;
  const std::string original = database::engineFileName(path);
  try {
    folder.emplace();
    file = engineNameOf(folder->path() / "copy.db");
    fs::copy_file(pathOf(original), pathOf(file));
    const fs::path companion = pathOf(original + suffix);
    if (fs::exists(companion)) fs::copy_file(companion, pathOf(file + suffix));
  } catch (const fs::filesystem_error& failure) {
    throw CopyFailure(
        context + ": cannot copy the file and its " + companionName + ": " + failure.what() + ".",
        SQLITE_IOERR);
  }
  const UniqueConnection writer = connect(file, SQLITE_OPEN_READWRITE, context);
  if (const int result = readHeader(writer.get()); result != SQLITE_OK) {
    raise(writer.get(), result, context);
  }
  copyInto(writer.get(), target, context);
}

}  // namespace

PrivateCopy openPrivateCopy(const std::string& path, database::Database& db) {
  const std::string context = "Cannot read the database " + database::quoted(path);
  UniqueConnection copy = connect(":memory:", SQLITE_OPEN_READWRITE, context);
  // Stored queries reach no file but this one, as on the host's connections.
  sqlite3_limit(copy.get(), SQLITE_LIMIT_ATTACHED, 0);
  PrivateCopy opened;
  if (inWalMode(database::engineFileName(path))) {
    copyWithCompanion(path, "wal", copy.get(), context);
  } else {
    const UniqueConnection reader =
        connect(database::engineFileName(path), SQLITE_OPEN_READONLY, context);
    const int result = readHeader(reader.get());
    opened.hotJournal =
        result != SQLITE_OK && sqlite3_extended_errcode(reader.get()) == SQLITE_READONLY_ROLLBACK;
    if (result != SQLITE_OK && !opened.hotJournal) raise(reader.get(), result, context);
    if (!opened.hotJournal) copyInto(reader.get(), copy.get(), context);
  }
  if (opened.hotJournal) copyWithCompanion(path, "journal", copy.get(), context);
  opened.handle = copy.get();
  auto connection =
      std::make_unique<database::SqliteConnection>(copy.get(), path, database::Commits::Together);
  static_cast<void>(copy.release());  // the connection owns it now
  db.adopt(std::move(connection), path);
  return opened;
}

}  // namespace vantrel::inspect
