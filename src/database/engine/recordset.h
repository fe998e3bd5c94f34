#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/backend.h"
#include "database/engine/variant.h"

namespace vantrel::database {

class Database;
class QueryDef;

// Read-only rows of a query, the first one current after open. The database outlives
// the row set; closing the database closes the row set too.
class Recordset {
 public:
  explicit Recordset(Database& database) : database_(database) {}
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;
  ~Recordset() = default;

  void open(const std::string& sql);
  // Runs the stored query with the parameter values set on it.
  void open(const QueryDef& query);
  // A closed row set can be opened again.
  void close() noexcept { rows_.reset(); }
  [[nodiscard]] bool isOpen() const { return rows_ != nullptr && rows_->isOpen(); }

  // True when no row is current.
  [[nodiscard]] bool isEOF() const { return rows().isEOF(); }
  void moveFirst() { rows().moveFirst(); }
  void moveNext() { rows().moveNext(); }

  // The named field of the current row; the name compares case-insensitively.
  [[nodiscard]] Variant getFieldValue(const std::string& name) const {
    return rows().fieldValue(name);
  }

  // For inspecting a database: the names of the fields, with or without a current row.
  [[nodiscard]] std::vector<std::string> fieldNames() const { return rows().fieldNames(); }

 private:
  [[nodiscard]] RowSet& rows() const;

  Database& database_;
  std::unique_ptr<RowSet> rows_;
};

}  // namespace vantrel::database
