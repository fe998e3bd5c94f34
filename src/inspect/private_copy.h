#pragma once

#include <string>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"

struct sqlite3;

namespace vantrel::inspect {

// What opening an SQLite file on a private copy found.
struct PrivateCopy {
  // A commit that did not finish left its journal beside the file; the copy has it applied.
  bool hotJournal = false;
  // The copy's connection, owned by the database it was opened in.
  sqlite3* handle = nullptr;
};

// A file that cannot be read as an SQLite database: the engine's description and its
// extended result code.
class CopyFailure : public database::DatabaseException {
 public:
  CopyFailure(std::string description, int code)
      : DatabaseException(std::move(description)), code_(code) {}
  [[nodiscard]] int code() const { return code_; }

 private:
  int code_;
};

// Opens db on a copy in memory of the SQLite file at path, as the host's next database
// call will find the file: with a hot journal rolled back, or a write-ahead log's commits
// read. The copy may be written; the file and its journal or log are only read. A hot
// journal or a log is applied to copies of both in a private temporary folder, which goes
// again at once.
PrivateCopy openPrivateCopy(const std::string& path, database::Database& db);

}  // namespace vantrel::inspect
