#include "connection.h"

#include <sqlite3.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <span>
#include <utility>

#include "dao_error.h"
#include "database/engine/jet_signature.h"
#include "jet_image.h"
#include "workspace.h"

namespace fake_dao {
namespace {

// How long SQLite keeps retrying on a lock held elsewhere before a call fails as busy.
constexpr int kBusyMilliseconds = 3000;

void checkJetFile(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) raise(error::kFileNotFound, L"The file '" + path + L"' does not exist.");
  std::array<unsigned char, vantrel::jet_image::kHeaderSize> header{};
  const std::size_t count = std::fread(header.data(), 1, header.size(), file);
  std::fclose(file);
  if (!vantrel::database::hasJetSignature(std::span(header).first(count))) {
    raise(error::kNotADatabase, L"'" + path + L"' is not a database file that this engine reads.");
  }
}

}  // namespace

// The pointer belongs to the statement and lapses at its next step or its finalization, so callers
// copy the text at once.
const char* columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

Statement::~Statement() { sqlite3_finalize(handle_); }

Connection::Connection(std::shared_ptr<Workspace> workspace, const std::wstring& path,
                       bool exclusive, bool readOnly)
    : workspace_(std::move(workspace)), path_(path), readOnly_(readOnly) {
  checkJetFile(path);
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const std::string name = narrow(path);
  const int status = sqlite3_open_v2(name.c_str(), &handle_, flags, vantrel::jet_image::vfsName());
  if (status != SQLITE_OK) {
    sqlite3_close(handle_);
    handle_ = nullptr;
    raise(error::kNotADatabase, L"'" + path + L"' cannot be opened.");
  }
  sqlite3_busy_timeout(handle_, kBusyMilliseconds);
  if (exclusive)
    sqlite3_exec(handle_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
  // Reading the catalogue shows at once whether the image is a database.
  if (sqlite3_exec(handle_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    close();
    raise(error::kNotADatabase, L"'" + path + L"' is damaged or not a database.");
  }
  try {
    workspace_->add(*this);
  } catch (...) {
    close();
    throw;
  }
}

Connection::~Connection() { close(); }

void Connection::close() {
  if (handle_ != nullptr) workspace_->remove(*this);
  sqlite3_close(handle_);
  handle_ = nullptr;
}

void Connection::checkOpen() const {
  if (handle_ == nullptr) raise(error::kObjectClosed, L"The object was closed with its database.");
}

Statement Connection::prepare(const std::string& sql) const {
  checkOpen();
  sqlite3_stmt* handle = nullptr;
  const char* rest = nullptr;
  if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &handle, &rest) !=
      SQLITE_OK) {
    raiseFailure(error::kQueryFailed);
  }
  // Owned from here on, so the raises below finalize it too. Blank text compiles without error but
  // to a null handle.
  Statement statement(handle);
  if (handle == nullptr) raise(error::kQueryFailed, L"The query text holds no statement.");
  // After "SELECT 1; " only blanks remain and the text passes; after "SELECT 1; SELECT 2" the scan
  // stops at the second S and raises.
  while (rest != nullptr &&
         (*rest == ' ' || *rest == ';' || *rest == '\n' || *rest == '\r' || *rest == '\t')) {
    ++rest;
  }
  if (rest != nullptr && *rest != '\0') {
    raise(error::kQueryFailed, L"The query text holds more than one statement.");
  }
  return statement;
}

void Connection::raiseFailure(long number) const {
  const int code = sqlite3_errcode(handle_);
  if (code == SQLITE_NOMEM) raise(error::kOutOfMemory, L"Out of memory.");
  raise(number, L"The query failed: " + widen(sqlite3_errmsg(handle_)));
}

bool Connection::findStoredQuery(const std::wstring& name, std::wstring& foundName,
                                 std::string& sql) const {
  // Without this test, a database that has no such table would raise a query failure instead of
  // answering false.
  if (!isTable(L"StoredQuery")) return false;
  const Statement lookup =
      prepare("SELECT Name, Sql FROM StoredQuery WHERE Name = ?1 COLLATE NOCASE");
  const std::string key = narrow(name);
  sqlite3_bind_text(lookup.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int status = sqlite3_step(lookup.get());
  if (status == SQLITE_DONE) return false;
  if (status != SQLITE_ROW) raiseFailure(error::kQueryFailed);
  // The name as stored, which may differ in letter case from the one asked for.
  foundName = widen(columnText(lookup.get(), 0));
  sql = columnText(lookup.get(), 1);
  return true;
}

bool Connection::isTable(const std::wstring& name) const {
  const Statement lookup = prepare(
      "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
  const std::string key = narrow(name);
  sqlite3_bind_text(lookup.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(lookup.get()) == SQLITE_ROW;
}

}  // namespace fake_dao
