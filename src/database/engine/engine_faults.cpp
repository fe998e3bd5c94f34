/*
 * Keeps the current fault hooks in one plain global pointer; guards nest by saving and restoring
 * it, so they must end in reverse order.
 */
#include "database/engine/engine_faults.h"

namespace vantrel::database {
namespace {

EngineFaults* installed = nullptr;

}  // namespace

EngineFaults& currentEngineFaults() {
  static EngineFaults none;
  return installed != nullptr ? *installed : none;
}

ScopedEngineFaults::ScopedEngineFaults(EngineFaults& faults) : previous_(installed) {
  installed = &faults;
}

ScopedEngineFaults::~ScopedEngineFaults() { installed = previous_; }

}  // namespace vantrel::database
