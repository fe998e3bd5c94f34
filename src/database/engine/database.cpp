#include "database/engine/database.h"

#include <sqlite3.h>

#include <memory>

#include "database/engine/database_exception.h"
#include "database/engine/database_file_kind.h"
#include "database/engine/engine.h"
#include "database/engine/engine_failure.h"
#include "platform/platform.h"

namespace vantrel::database {
namespace {

constexpr int kBusyTimeoutMilliseconds = 3000;

struct Closer {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using UniqueConnection = std::unique_ptr<sqlite3, Closer>;

// The engine takes UTF-8 names. Without the prefix, it would read "file:..." as a URI and
// ":memory:" or the empty text as a database of its own, none of them the caller's file.
std::string engineFileName(const std::string& path) {
  std::string name = platform::currentPlatform().engineFileName(path.c_str());
  if (name.empty() || name.front() == ':' || name.rfind("file:", 0) == 0) name.insert(0, "./");
  return name;
}

UniqueConnection connect(const std::string& path, OpenMode mode, const std::string& context) {
  const int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(engineFileName(path).c_str(), &raw, flags, nullptr);
  UniqueConnection connection(raw);
  if (result != SQLITE_OK) raiseEngineFailure(result, connection.get(), context);
  sqlite3_busy_timeout(connection.get(), kBusyTimeoutMilliseconds);
  // Stored queries reach no file but this one.
  sqlite3_limit(connection.get(), SQLITE_LIMIT_ATTACHED, 0);
  return connection;
}

// The engine reads a file's header only at the first query; this is that query.
int readHeader(sqlite3* connection) {
  return sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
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

Database::~Database() { closeQuietly(); }

void Database::open(const std::string& path, OpenMode mode) {
  close();
  startEngine();
  const std::string context = "Cannot open the database " + quoted(path);
  switch (databaseFileKind(path)) {
    case DatabaseFileKind::Jet:
      openJet(path, mode);
      return;
    case DatabaseFileKind::Other:
      throw DatabaseException(context + ": file is not a database.");
    case DatabaseFileKind::NotAFile:
      throw DatabaseException(context + ": not a regular file.");
    case DatabaseFileKind::Sqlite:
    case DatabaseFileKind::Unreadable:  // SQLite names the cause
      break;
  }
  UniqueConnection connection = connect(path, mode, context);
  int result = readHeader(connection.get());
  if (mode == OpenMode::ReadOnly && needsRollback(connection.get(), result)) {
    connection.reset();
    rollBackInterruptedCommit(path, context);
    connection = connect(path, mode, context);
    result = readHeader(connection.get());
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

  path_ = path;
  connection_ = connection.release();
  registerDatabase(*this);
}

void Database::openJet(const std::string& path, OpenMode mode) {
  jet_ = openJetDatabase(path, mode == OpenMode::ReadOnly);
  path_ = path;
  registerDatabase(*this);
}

void Database::close() {
  if (jet_ != nullptr) {
    const std::unique_ptr<JetDatabase> jet = std::move(jet_);
    unregisterDatabase(*this);
    jet->close();
    return;
  }
  if (!isOpen()) return;
  const int result = finish();
  if (result == SQLITE_OK) return;
  // The connection is closed already: the message is that of the result code.
  raiseEngineFailure(result, "Cannot commit the changes to " + quoted(path_),
                     sqlite3_errstr(result));
}

void Database::closeQuietly() noexcept {
  if (jet_ != nullptr) {
    unregisterDatabase(*this);
    jet_.reset();
    return;
  }
  if (isOpen()) finish();
}

// Finalizes every statement, commits and closes; gives the commit's result.
int Database::finish() noexcept {
  while (Statement* statement = statements_.first()) statement->finalize();
  const int result = sqlite3_get_autocommit(connection_) != 0
                         ? SQLITE_OK
                         : sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(connection_);
  connection_ = nullptr;
  unregisterDatabase(*this);
  return result;
}

sqlite3* Database::connection() const {
  if (connection_ == nullptr) throw DatabaseException("The database is not open.");
  return connection_;
}

void Database::runAtomically(Statement& action, const std::string& context) {
  beginTransaction(context);
  runControl(savepoint_, context);
  sqlite3_stmt* statement = action.get();
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) result = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (result == SQLITE_DONE) {
    runControl(release_, context);
    return;
  }
  std::string message = sqlite3_errmsg(connection_);
  // Some failures end the whole transaction, and the savepoint with it.
  if (sqlite3_get_autocommit(connection_) == 0) {
    runControl(rollbackTo_, context);
    runControl(release_, context);
    // What succeeded before stays, whether the caller closes the database or not.
    const int committed = sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
    if (committed != SQLITE_OK) {
      message += ". The executions before it were not committed: ";
      message += sqlite3_errmsg(connection_);
    }
  }
  raiseEngineFailure(result, context, message);
}

void Database::beginTransaction(const std::string& context) {
  if (sqlite3_get_autocommit(connection()) == 0) return;
  const int result = sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) raiseEngineFailure(result, connection_, context);
  if (!savepoint_.isOpen()) {
    savepoint_.prepare(*this, "SAVEPOINT execution", context);
    release_.prepare(*this, "RELEASE execution", context);
    rollbackTo_.prepare(*this, "ROLLBACK TO execution", context);
  }
}

void Database::runControl(Statement& control, const std::string& context) {
  const int result = sqlite3_step(control.get());
  sqlite3_reset(control.get());
  if (result != SQLITE_DONE) raiseEngineFailure(result, connection_, context);
}

}  // namespace vantrel::database
