#include <sqlite3.h>

#include "database/engine/backend.h"

namespace vantrel::database {

void releaseSqlite() noexcept {
#ifdef _WIN32
  // The DLL's own SQLite: its static mutexes (critical sections the system keeps a record
  // of) and its memory go with the DLL. sqlite3_open starts it again in the next load.
  sqlite3_shutdown();
#endif
}

}  // namespace vantrel::database
