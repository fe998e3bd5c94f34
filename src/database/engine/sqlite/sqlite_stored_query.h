#pragma once

#include <memory>
#include <string>

#include "database/engine/backend.h"
#include "database/engine/sqlite/sqlite_text.h"
#include "database/engine/sqlite/statement.h"

namespace vantrel::database {

class SqliteConnection;

// A row of the database's StoredQuery table, prepared once: its first row set at a time runs
// the statement prepared at the open rather than preparing the text again.
class SqliteStoredQuery final : public StoredQuery {
 public:
  SqliteStoredQuery(SqliteConnection& connection, const std::string& name);

  [[nodiscard]] bool isOpen() const override { return statement_->isOpen(); }
  [[nodiscard]] const std::string& sql() const override { return hostSql_; }
  void setParamValue(int index, const std::string& text) override;
  void execute() override;
  [[nodiscard]] std::unique_ptr<RowSet> openRowSet() override;
  [[nodiscard]] int parameterCount() const override;
  [[nodiscard]] QueryKind kind() const override;

 private:
  SqliteConnection& connection_;
  std::string name_;
  std::string sql_;  // an engine text
  std::string hostSql_;
  Statement& ownStatement();

  std::shared_ptr<Statement> statement_ = std::make_shared<Statement>();
  bool lent_ = false;  // a row set has run it since the stored query last did
  ParameterValues values_;
};

}  // namespace vantrel::database
