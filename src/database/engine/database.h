#pragma once

#include <memory>
#include <string>

#include "database/engine/intrusive_list.h"
#include "database/engine/jet_engine.h"
#include "database/engine/statement.h"

struct sqlite3;

namespace vantrel::database {

enum class OpenMode { ReadOnly, ReadWrite };

// A connection to an existing database file; never exclusive. The file's signature chooses
// the engine: SQLite here, the Jet engine for Jet and ACE files. On SQLite, executions of
// stored queries share one transaction with a savepoint each, committed when the database
// closes or an execution fails: one commit for many executions, and a failing execution
// takes back only its own changes.
class Database : public Listed<Database> {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Starts the engine. A missing file is not created, and a file that is not a database
  // fails here rather than at the first query.
  void open(const std::string& path, OpenMode mode);

  // Closes its row sets and stored queries, then commits. A commit that fails is raised
  // after the connection has been closed.
  void close();

  // As close(), for destructors and engine shutdown: a failing commit is not reported.
  void closeQuietly() noexcept;

  [[nodiscard]] bool isOpen() const { return connection_ != nullptr || jet_ != nullptr; }
  [[nodiscard]] const std::string& path() const { return path_; }

  // The connection; fails when the database is not open.
  [[nodiscard]] sqlite3* connection() const;

  // Runs an action statement to its end inside a savepoint; on failure the savepoint is
  // rolled back, the executions before it committed and the failure raised with the context.
  void runAtomically(Statement& action, const std::string& context);

 private:
  friend class Statement;
  friend class Recordset;
  friend class QueryDef;

  void openJet(const std::string& path, OpenMode mode);
  // The Jet engine's database; null for SQLite or when closed.
  [[nodiscard]] JetDatabase* jet() const { return jet_.get(); }

  void beginTransaction(const std::string& context);
  void runControl(Statement& control, const std::string& context);
  int finish() noexcept;

  sqlite3* connection_ = nullptr;
  std::unique_ptr<JetDatabase> jet_;
  std::string path_;
  IntrusiveList<Statement> statements_;
  Statement savepoint_;
  Statement release_;
  Statement rollbackTo_;
};

}  // namespace vantrel::database
