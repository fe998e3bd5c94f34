#pragma once

#include <memory>
#include <string>

#include "database/engine/backend.h"
#include "database/engine/query_kind.h"

namespace vantrel::database {

class Database;

// A stored query of the database, prepared once at open, so that it runs many times at
// the cost of one preparation. The database outlives the stored query; closing the
// database closes it too.
class QueryDef {
 public:
  explicit QueryDef(Database& database) : database_(database) {}
  QueryDef(const QueryDef&) = delete;
  QueryDef& operator=(const QueryDef&) = delete;
  ~QueryDef() = default;

  // The name compares case-insensitively; an unknown name fails.
  void open(const std::string& name);
  void close() noexcept;
  [[nodiscard]] bool isOpen() const { return query_ != nullptr && query_->isOpen(); }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& sql() const;

  // Index 0 is the statement's first parameter. The value is always bound, never part of
  // the SQL text, and stays set for later executions and row sets over the query.
  void setParamValue(int index, const std::string& text);

  // Fails on any error; a failing execution leaves none of its own changes.
  void execute();

  // For inspecting a database without running its queries.
  [[nodiscard]] int parameterCount() const;
  [[nodiscard]] QueryKind kind() const;

 private:
  friend class Recordset;

  [[nodiscard]] StoredQuery& query() const;

  Database& database_;
  std::unique_ptr<StoredQuery> query_;
  std::string name_;
};

}  // namespace vantrel::database
