#pragma once

#include "database/engine/database.h"
#include "database/engine/engine.h"

namespace vantrel::inspect {

// A database that is closed, and an engine that is stopped, on every path, as the exports do.
struct EngineSession {
  database::Database db;
  EngineSession() = default;
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;
  ~EngineSession() {
    db.closeQuietly();
    database::shutdownEngine();
  }
};

}  // namespace vantrel::inspect
