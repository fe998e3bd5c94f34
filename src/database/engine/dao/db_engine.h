#pragma once

#include "database/engine/dao/dispatch.h"

namespace vantrel::database::dao {

// The engine's ProgID: DAO 3.6, which opens Jet 4 files.
inline constexpr wchar_t kEngineProgId[] = L"DAO.DBEngine.36";

// A new DBEngine object; COM must be initialised on the thread. A machine without the
// engine registered fails with a description that says so.
Dispatch createDbEngine();

}  // namespace vantrel::database::dao
