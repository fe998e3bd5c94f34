#pragma once

#include <memory>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace fake_dao {

class Workspace;

// A prepared SQLite statement, finalized on release.
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Statement();

  [[nodiscard]] sqlite3_stmt* get() const { return handle_; }

 private:
  sqlite3_stmt* handle_ = nullptr;
};

// The text in a column of the statement's row, "" for null.
const char* columnText(sqlite3_stmt* statement, int column);

// The open image of one database file, shared by the objects opened from it; closing the
// database leaves them all invalid.
class Connection {
 public:
  // Raises DaoError for a missing file, a file without the Jet signature and an image that
  // SQLite does not take.
  // Listed in the workspace while it is open.
  Connection(std::shared_ptr<Workspace> workspace, const std::wstring& path, bool exclusive,
             bool readOnly);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  void close();
  // Raises the error of an object used after its database was closed.
  void checkOpen() const;

  [[nodiscard]] const std::wstring& path() const { return path_; }
  [[nodiscard]] bool readOnly() const { return readOnly_; }
  [[nodiscard]] sqlite3* handle() const { return handle_; }

  // Exactly one statement; a failure raises with the SQLite message.
  [[nodiscard]] Statement prepare(const std::string& sql) const;
  // Raises the connection's last SQLite failure.
  [[noreturn]] void raiseFailure(long number) const;

  // The SQL of a stored query of the StoredQuery table; empty when there is none.
  [[nodiscard]] bool findStoredQuery(const std::wstring& name, std::wstring& foundName,
                                     std::string& sql) const;
  [[nodiscard]] bool isTable(const std::wstring& name) const;

 private:
  std::shared_ptr<Workspace> workspace_;
  sqlite3* handle_ = nullptr;
  std::wstring path_;
  bool readOnly_;
};

}  // namespace fake_dao
