#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/backend.h"
#include "database/engine/sqlite/sqlite_text.h"
#include "database/engine/sqlite/statement.h"
#include "database/engine/variant.h"

namespace vantrel::database {

class SqliteConnection;

class SqliteRowSet final : public RowSet {
 public:
  // Runs the query, an engine text, with the values bound; the source names it in
  // descriptions.
  SqliteRowSet(SqliteConnection& connection, const std::string& sql, const ParameterValues& values,
               std::string source);
  // Runs a statement prepared already, shared with its stored query, which resets it before
  // using it again.
  SqliteRowSet(SqliteConnection& connection, std::shared_ptr<Statement> prepared,
               const ParameterValues& values, std::string source);
  SqliteRowSet(const SqliteRowSet&) = delete;
  SqliteRowSet& operator=(const SqliteRowSet&) = delete;
  ~SqliteRowSet() override = default;

  [[nodiscard]] bool isOpen() const override { return statement_->isOpen(); }
  [[nodiscard]] bool isEOF() const override { return atEnd_; }
  void moveFirst() override;
  void moveNext() override;
  [[nodiscard]] Variant fieldValue(const std::string& name) const override;
  [[nodiscard]] std::vector<std::string> fieldNames() const override;

 private:
  void start(SqliteConnection& connection, const ParameterValues& values,
             const std::string& context);
  void step();
  void checkCurrentRow() const;

  std::shared_ptr<Statement> statement_;
  std::string source_;
  std::vector<VarType> declared_;  // each column's, by index
  bool atEnd_ = true;
  // True from opening until a move forward succeeds, and again after a return to the first row; it
  // also holds for an empty result.
  bool atFirst_ = true;
};

}  // namespace vantrel::database
