/*
 * Opens a database file with the engine its kind calls for and keeps the connection for the
 * holder. Opening or adopting first closes what was open, starts the engine, takes the connection
 * and registers the database last, so a failed open leaves it closed and unregistered. Closing
 * goes the other way: the database leaves the register before its connection ends.
 */
#include "database/engine/database.h"

#include <utility>

#include "database/engine/database_exception.h"
#include "database/engine/database_file_kind.h"
#include "database/engine/open_databases.h"
#include "platform/platform.h"

namespace vantrel::database {
namespace {

// A folder opens on some systems and not on others, and reads on none: the engines would
// each word that differently.
bool isFolder(const std::string& path) {
  const auto status = platform::currentPlatform().fileStatus(path.c_str());
  // A path without a status counts as no folder, so SQLite's open gets to report it.
  return status && status->isDirectory;
}

std::unique_ptr<Connection> connect(const std::string& path, OpenMode mode, Commits commits) {
  const std::string context = "Cannot open the database " + quoted(path);
  switch (databaseFileKind(path)) {
    case DatabaseFileKind::Jet:
      // Jet connections take no commits setting; it is passed on to SQLite alone.
      return openDaoConnection(path, mode);
    case DatabaseFileKind::Other:
      throw DatabaseException(context + ": file is not a database.");
    // SQLite's own open would wait on a FIFO.
    case DatabaseFileKind::NotAFile:
      throw DatabaseException(context + ": not a regular file.");
    case DatabaseFileKind::Unreadable:
      if (isFolder(path))
        throw DatabaseException(context + ": it is a folder, not a database file.");
      break;  // SQLite names the cause
    case DatabaseFileKind::Sqlite:
      break;
  }
  return openSqliteConnection(path, mode, commits);
}

}  // namespace

Database::~Database() { closeQuietly(); }

void Database::open(const std::string& path, OpenMode mode, Commits commits) {
  close();
  startEngine();
  connection_ = connect(path, mode, commits);
  path_ = path;
  registerDatabase(*this);
}

void Database::adopt(std::unique_ptr<Connection> connection, const std::string& path) {
  close();
  startEngine();
  connection_ = std::move(connection);
  path_ = path;
  registerDatabase(*this);
}

void Database::close() {
  if (!isOpen()) return;
  // Taken into a local first, so that connection_ is empty and the database unregistered even when
  // the engine's close raises; the local then releases the connection.
  const std::unique_ptr<Connection> connection = std::move(connection_);
  unregisterDatabase(*this);
  connection->close();
}

void Database::closeQuietly() noexcept {
  if (!isOpen()) return;
  unregisterDatabase(*this);
  // Without a call of close, whose error could not be passed on from here; the connection's
  // destructor ends it.
  connection_.reset();
}

Connection& Database::connection() const {
  if (!isOpen()) throw DatabaseException("The database is not open.");
  return *connection_;
}

}  // namespace vantrel::database
