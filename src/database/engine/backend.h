#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/query_kind.h"
#include "database/engine/variant.h"

namespace vantrel::database {

enum class OpenMode { ReadOnly, ReadWrite };

// What each engine implements behind Database, QueryDef and Recordset: SQLite for SQLite
// files (sqlite/), DAO for Jet and ACE files on Windows (dao/). Texts cross it in the system
// code page. Failures raise DatabaseException with the engine's description, or
// std::bad_alloc.

// Rows of a query, the first one current after open. Destroying it closes it.
class RowSet {
 public:
  RowSet() = default;
  RowSet(const RowSet&) = delete;
  RowSet& operator=(const RowSet&) = delete;
  virtual ~RowSet() = default;

  // False once its connection closed it.
  [[nodiscard]] virtual bool isOpen() const = 0;
  [[nodiscard]] virtual bool isEOF() const = 0;
  virtual void moveFirst() = 0;
  virtual void moveNext() = 0;
  // The name compares case-insensitively.
  [[nodiscard]] virtual Variant fieldValue(const std::string& name) const = 0;
  // With or without a current row.
  [[nodiscard]] virtual std::vector<std::string> fieldNames() const = 0;
};

// A stored query, prepared at open. Destroying it closes it.
class StoredQuery {
 public:
  StoredQuery() = default;
  StoredQuery(const StoredQuery&) = delete;
  StoredQuery& operator=(const StoredQuery&) = delete;
  virtual ~StoredQuery() = default;

  [[nodiscard]] virtual bool isOpen() const = 0;
  [[nodiscard]] virtual const std::string& sql() const = 0;
  // Stays set for later executions and for row sets opened over the query.
  virtual void setParamValue(int index, const std::string& text) = 0;
  // Fails on any error; the failing execution leaves none of its own changes, and those
  // that succeeded before it stay.
  virtual void execute() = 0;
  // Rows of the query with the parameter values set on it.
  [[nodiscard]] virtual std::unique_ptr<RowSet> openRowSet() = 0;
  // What the engine can tell of it without running it.
  [[nodiscard]] virtual int parameterCount() const = 0;
  [[nodiscard]] virtual QueryKind kind() const = 0;
};

// An open database, never exclusive. Destroying it closes it quietly.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection() = default;

  [[nodiscard]] virtual std::unique_ptr<RowSet> openRowSet(const std::string& sql) = 0;
  // The name compares case-insensitively; an unknown name fails.
  [[nodiscard]] virtual std::unique_ptr<StoredQuery> openStoredQuery(const std::string& name) = 0;
  // Closes its row sets and stored queries, then itself; a failure to commit is raised
  // once it is closed.
  virtual void close() = 0;
};

std::unique_ptr<Connection> openSqliteConnection(const std::string& path, OpenMode mode);
// Only Windows has the engine for Jet files; elsewhere opening one fails.
std::unique_ptr<Connection> openDaoConnection(const std::string& path, OpenMode mode);

// From engine start to shutdown: on Windows, COM on the calling thread and, once a Jet file
// was opened, the engine object.
void startDaoEngine();
void stopDaoEngine() noexcept;
// At unload, once the engine stopped: COM initialisations that a shutdown on another thread
// left for their own thread stay as they are (that thread no longer calls a database export
// of this load), and the record of them goes.
void forgetDaoEngine() noexcept;

// At unload, once every connection is closed: gives back what SQLite keeps for the process,
// where the library has an SQLite of its own (Windows). On POSIX the process's SQLite is
// shared with the host and stays as it is.
void releaseSqlite() noexcept;

}  // namespace vantrel::database
