#pragma once

#include <sqlite3.h>

#include <string>

#include "database/engine/engine_faults.h"
#include "support/failing_vfs.h"

namespace vantrel::test {

// The faults that tests make the database engine meet, each for a guard's lifetime as a
// platform is installed: a statement fault, SQLite's memory refused, and writes that fail
// (FailingVfs).

// Called before every statement is prepared, with its text, the fault may throw to stand for
// an engine fault of any class.
class ScopedStatementFault : private database::EngineFaults {
 public:
  using Fault = void (*)(const std::string& sql);
  explicit ScopedStatementFault(Fault fault) : fault_(fault), installed_(*this) {}

 private:
  void beforePrepare(const std::string& sql) override { fault_(sql); }

  Fault fault_;
  database::ScopedEngineFaults installed_;
};

// SQLite's own allocations fail from the first one on.
class RefusedEngineMemory {
 public:
  RefusedEngineMemory() { sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1); }
  RefusedEngineMemory(const RefusedEngineMemory&) = delete;
  RefusedEngineMemory& operator=(const RefusedEngineMemory&) = delete;
  ~RefusedEngineMemory() { sqlite3_hard_heap_limit64(0); }
};

}  // namespace vantrel::test
