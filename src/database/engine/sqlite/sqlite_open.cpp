#include <sqlite3.h>

#include <memory>

#include "database/engine/backend.h"
#include "database/engine/database_exception.h"
#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::database {
namespace {

struct Closer {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using UniqueConnection = std::unique_ptr<sqlite3, Closer>;

UniqueConnection connect(const std::string& path, OpenMode mode, const std::string& context) {
  // A connection serves one call on one thread: the engine's locking of it would buy nothing.
  const int flags = SQLITE_OPEN_NOMUTEX |
                    (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(engineFileName(path).c_str(), &raw, flags, nullptr);
  UniqueConnection connection(raw);
  if (result != SQLITE_OK) raiseEngineFailure(result, connection.get(), context);
  sqlite3_busy_timeout(connection.get(), kBusyTimeoutMilliseconds);
  // Stored queries reach no file but this one.
  sqlite3_limit(connection.get(), SQLITE_LIMIT_ATTACHED, 0);
  return connection;
}

// The engine reads a file's header and schema only when it first needs them, so they are
// asked for here: a file that is no database, a lock held too long or an interrupted commit
// fails at the open. A look-up of the schema table reads them and nothing more; a statement
// would be parsed for it.
int readHeader(sqlite3* connection) {
  return sqlite3_table_column_metadata(connection, "main", "sqlite_master", nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
}

// readHeader for a call that only reads, inside one read transaction kept to the close, so
// that its queries take no lock-and-read cycle of the file of their own (8 of the call's 35
// system calls). The pragma starts the transaction without reading the schema first.
int beginReading(sqlite3* connection) {
  const int result =
      sqlite3_exec(connection, "BEGIN; PRAGMA schema_version", nullptr, nullptr, nullptr);
  return result != SQLITE_OK ? result : readHeader(connection);
}

// A process that died while committing leaves a journal that only a connection allowed to
// write can roll back; until then every reader fails. The rollback restores what the file
// held before that commit, which is what a reader sees anyway.
bool needsRollback(sqlite3* connection, int headerResult) {
  return headerResult != SQLITE_OK &&
         sqlite3_extended_errcode(connection) == SQLITE_READONLY_ROLLBACK;
}

// A connection that may write rolls the journal back at its first read. A file that
// cannot be written keeps its journal, and the failure is raised.
void rollBackInterruptedCommit(const std::string& path, const std::string& context) {
  const UniqueConnection writer = connect(path, OpenMode::ReadWrite, context);
  const int result = readHeader(writer.get());
  if (result != SQLITE_OK) raiseEngineFailure(result, writer.get(), context);
}

}  // namespace

// Without the prefix, the engine would read "file:..." as a URI and ":memory:" or the empty
// text as a database of its own, none of them the caller's file.
std::string engineFileName(const std::string& path) {
  std::string name = engineText(path);
  if (name.empty() || name.front() == ':' || name.rfind("file:", 0) == 0) name.insert(0, "./");
  return name;
}

std::unique_ptr<Connection> openSqliteConnection(const std::string& path, OpenMode mode,
                                                 Commits commits) {
  const std::string context = "Cannot open the database " + quoted(path);
  UniqueConnection connection = connect(path, mode, context);
  int result =
      mode == OpenMode::ReadOnly ? beginReading(connection.get()) : readHeader(connection.get());
  if (mode == OpenMode::ReadOnly && needsRollback(connection.get(), result)) {
    connection.reset();
    rollBackInterruptedCommit(path, context);
    connection = connect(path, mode, context);
    result = beginReading(connection.get());
  }
  if (result != SQLITE_OK) raiseEngineFailure(result, connection.get(), context);
  // The engine falls back to reading when the file cannot be written.
  if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(connection.get(), "main") == 1) {
    throw DatabaseException(context + " for writing: the file is read-only.");
  }
  // Updates touch pages all over the file; with the default cache of 2 MiB a larger file's
  // pages were read again and spilled mid-transaction, so 100,000 flags took 15 times as
  // long as 10,000. The cache takes memory only for the pages actually read.
  if (mode == OpenMode::ReadWrite) {
    sqlite3_exec(connection.get(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  }
  auto opened = std::make_unique<SqliteConnection>(connection.get(), path, commits);
  static_cast<void>(connection.release());  // the opened connection owns it now
  return opened;
}

}  // namespace vantrel::database
