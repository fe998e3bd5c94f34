#pragma once

#include <string>

#include "database/engine/intrusive_list.h"

struct sqlite3_stmt;

namespace vantrel::database {

class Database;

// One prepared statement of an open database, listed with it: closing the database (and so
// engine shutdown) finalizes it, which leaves the row set or stored query that holds it
// closed.
class Statement : public Listed<Statement> {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Exactly one statement: a text holding none, or more than one, fails. The context
  // opens the description of a failure.
  void prepare(Database& database, const std::string& sql, const std::string& context);
  void finalize() noexcept;

  [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }
  [[nodiscard]] sqlite3_stmt* get() const { return handle_; }

 private:
  Database* database_ = nullptr;
  sqlite3_stmt* handle_ = nullptr;
};

}  // namespace vantrel::database
