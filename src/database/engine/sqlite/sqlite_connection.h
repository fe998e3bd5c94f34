#pragma once

#include <memory>
#include <string>

#include "database/engine/backend.h"
#include "database/engine/intrusive_list.h"
#include "database/engine/sqlite/sqlite_transaction.h"
#include "database/engine/sqlite/statement.h"

struct sqlite3;

namespace vantrel::database {

// Long enough to outwait another process's short write of the same file; a lock held
// longer fails the call with the engine's "database is locked" instead of hanging the host.
inline constexpr int kBusyTimeoutMilliseconds = 3000;

// The name under which SQLite opens the file at path, and nothing else.
[[nodiscard]] std::string engineFileName(const std::string& path);

// An open SQLite file. Its executions are committed as Transaction says.
class SqliteConnection final : public Connection {
 public:
  // Takes the open handle over.
  SqliteConnection(sqlite3* handle, std::string path, Commits commits);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection() override;

  [[nodiscard]] std::unique_ptr<RowSet> openRowSet(const std::string& sql) override;
  [[nodiscard]] std::unique_ptr<StoredQuery> openStoredQuery(const std::string& name) override;
  void close() override;

  // Fails when the connection is closed.
  [[nodiscard]] sqlite3* handle() const;
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] IntrusiveList<Statement>& statements() { return statements_; }
  [[nodiscard]] Transaction& transaction() { return transaction_; }

 private:
  int finish() noexcept;

  sqlite3* handle_;
  std::string path_;
  IntrusiveList<Statement> statements_;
  Transaction transaction_;
};

}  // namespace vantrel::database
