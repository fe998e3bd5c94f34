#pragma once

#include <string>

#include "database/engine/intrusive_list.h"

struct sqlite3_stmt;

namespace vantrel::database {

class SqliteConnection;

// One prepared statement of an open connection, listed with it: closing the connection
// (and so engine shutdown) finalizes it, which leaves the row set or stored query that
// holds it closed.
class Statement : public Listed<Statement> {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Exactly one statement, given as an engine text: a text holding none, or more than one,
  // fails. The context opens the description of a failure.
  void prepare(SqliteConnection& connection, const std::string& sql, const std::string& context);
  void finalize() noexcept;

  [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }
  [[nodiscard]] sqlite3_stmt* get() const { return handle_; }

 private:
  SqliteConnection* connection_ = nullptr;
  sqlite3_stmt* handle_ = nullptr;
};

}  // namespace vantrel::database
