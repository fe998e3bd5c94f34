#pragma once

#include <memory>
#include <string>

#include "database/engine/jet_engine.h"
#include "database/engine/query_kind.h"
#include "database/engine/statement.h"

namespace vantrel::database {

class Database;

// A stored query of the database's StoredQuery table, prepared once at open, so that it
// runs many times at the cost of one preparation. The database outlives the stored query;
// closing the database closes it too.
class QueryDef {
 public:
  explicit QueryDef(Database& database) : database_(database) {}
  QueryDef(const QueryDef&) = delete;
  QueryDef& operator=(const QueryDef&) = delete;
  ~QueryDef() = default;

  // The name compares case-insensitively; an unknown name fails.
  void open(const std::string& name);
  void close() noexcept;
  [[nodiscard]] bool isOpen() const;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& sql() const { return sql_; }

  // Index 0 is the statement's first parameter. The value is always bound, never part of
  // the SQL text, and stays set for later executions.
  void setParamValue(int index, const std::string& text);

  // Fails on any error; a failing execution leaves none of its own changes.
  void execute();

  // For inspecting a database without running its queries.
  [[nodiscard]] int parameterCount() const;
  [[nodiscard]] QueryKind kind() const;

 private:
  friend class Recordset;

  void checkOpen() const;

  Database& database_;
  Statement statement_;
  std::unique_ptr<JetQueryDef> jet_;
  std::string name_;
  std::string sql_;
};

}  // namespace vantrel::database
