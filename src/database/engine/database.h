#pragma once

#include <memory>
#include <string>

#include "database/engine/backend.h"
#include "database/engine/intrusive_list.h"

namespace vantrel::database {

// A connection to an existing database file; never exclusive. The file's signature chooses
// the engine: SQLite here, the Jet engine for Jet and ACE files. On SQLite, executions of
// stored queries share one transaction with a savepoint each unless asked otherwise,
// committed when the database closes or an execution fails: one commit for many
// executions, and a failing execution takes back only its own changes.
class Database : public Listed<Database> {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Starts the engine. A missing file is not created, and a file that is not a database
  // fails here rather than at the first query.
  void open(const std::string& path, OpenMode mode, Commits commits = Commits::Together);

  // As open(), with a connection made by other means: a private copy of the file, say.
  void adopt(std::unique_ptr<Connection> connection, const std::string& path);

  // Closes its row sets and stored queries, then commits. A commit that fails is raised
  // after the connection has been closed.
  void close();

  // As close(), for destructors and engine shutdown: a failing commit is not reported.
  void closeQuietly() noexcept;

  [[nodiscard]] bool isOpen() const { return connection_ != nullptr; }
  [[nodiscard]] const std::string& path() const { return path_; }

  // The engine's connection; fails when the database is not open.
  [[nodiscard]] Connection& connection() const;

 private:
  std::unique_ptr<Connection> connection_;
  std::string path_;
};

}  // namespace vantrel::database
