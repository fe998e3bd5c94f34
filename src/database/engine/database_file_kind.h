#pragma once

#include <string>

namespace vantrel::database {

// What a database file is, by the signature at its start: it decides the engine that
// opens it.
enum class DatabaseFileKind {
  Sqlite,      // "SQLite format 3"
  Jet,         // a Jet or ACE file, as Windows' DAO engine opens them
  Other,       // readable, but neither
  Unreadable,  // missing, or refused by the system
  NotAFile,    // a FIFO, socket or device, which the engine must not wait on
};

DatabaseFileKind databaseFileKind(const std::string& path);

}  // namespace vantrel::database
