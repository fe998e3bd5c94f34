#pragma once

#include <string>
#include <vector>

#include "database/engine/dao/dispatch.h"
#include "database/engine/query_kind.h"

namespace vantrel::database::dao {

// Record set type and options, and the execution option, of the object model.
inline constexpr long kOpenDynaset = 2;
inline constexpr long kReadOnly = 4;
inline constexpr long kFailOnError = 128;

// Rows over SQL text or a stored query, opened as a read-only dynaset.
class DaoRecordset {
 public:
  explicit DaoRecordset(Dispatch recordset) : recordset_(std::move(recordset)) {}

  [[nodiscard]] bool isEOF() const;
  void moveFirst() const;
  void moveNext() const;
  // Fields(name).Value of the current row.
  [[nodiscard]] ComVariant fieldValue(const std::string& name) const;
  // Fields(i).Name for each field.
  [[nodiscard]] std::vector<std::string> fieldNames() const;
  void close();

 private:
  Dispatch recordset_;
};

// A stored query: QueryDefs(name).
class DaoQueryDef {
 public:
  explicit DaoQueryDef(Dispatch queryDef) : queryDef_(std::move(queryDef)) {}

  // Parameters(index).Value = text.
  void setParamValue(long index, const std::string& text) const;
  // Execute dbFailOnError.
  void execute() const;
  // Its SQL text.
  [[nodiscard]] std::string sql() const;
  [[nodiscard]] DaoRecordset openRecordset() const;
  // Parameters.Count.
  [[nodiscard]] int parameterCount() const;
  // What its Type says it does.
  [[nodiscard]] QueryKind kind() const;
  void close();

 private:
  Dispatch queryDef_;
};

// The engine's default workspace, Workspaces(0), which the databases it opens belong to.
// Since Jet 3.5 a statement runs without a transaction of its own: a failing one keeps the
// rows it changed before it failed unless it ran inside one of the workspace's.
class DaoWorkspace {
 public:
  explicit DaoWorkspace(const Dispatch& engine);

  void beginTrans() const;
  void commitTrans() const;
  // Where the transaction is already gone, there is nothing to report.
  void rollbackQuietly() const noexcept;

 private:
  Dispatch workspace_;
};

// A database opened by the engine: never exclusive, with an empty connect text.
class DaoDatabase {
 public:
  DaoDatabase(const Dispatch& engine, const std::string& path, bool readOnly);

  [[nodiscard]] DaoRecordset openRecordset(const std::string& sql) const;
  [[nodiscard]] DaoQueryDef openQueryDef(const std::string& name) const;
  void close();

 private:
  Dispatch database_;
};

}  // namespace vantrel::database::dao
