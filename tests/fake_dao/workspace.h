#pragma once

#include <vector>

#include "connection.h"

namespace fake_dao {

// The engine's one workspace: its transaction spans every database opened from the engine,
// those opened while it runs included. One at a time; the engine's nesting is not modelled.
class Workspace {
 public:
  // Each open connection is listed from its open to its close.
  void add(Connection& connection);
  void remove(const Connection& connection) noexcept;
  void beginTrans();
  // A failing commit leaves the transaction running, for Rollback.
  void commitTrans();
  // The transaction may already be gone: a failure that ended it in SQLite.
  void rollback();

 private:
  void checkInTransaction() const;

  std::vector<Connection*> connections_;
  bool inTransaction_ = false;
};

}  // namespace fake_dao
