#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/jet_engine.h"
#include "database/engine/statement.h"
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
  // Runs the stored query's own text.
  void open(const QueryDef& query);
  // A closed row set can be opened again.
  void close() noexcept;
  [[nodiscard]] bool isOpen() const;

  // True when no row is current.
  [[nodiscard]] bool isEOF() const;
  void moveFirst();
  void moveNext();

  // The named field of the current row; the name compares case-insensitively.
  [[nodiscard]] Variant getFieldValue(const std::string& name) const;

  // For inspecting a database: the names of the fields, with or without a current row.
  [[nodiscard]] std::vector<std::string> fieldNames() const;

 private:
  void start(const std::string& sql, std::string source);
  void step();
  void checkOpen() const;
  void checkCurrentRow() const;

  Database& database_;
  Statement statement_;
  std::unique_ptr<JetRecordset> jet_;
  std::string source_;  // names the query in descriptions
  bool atEnd_ = true;
  bool atFirst_ = false;
};

}  // namespace vantrel::database
