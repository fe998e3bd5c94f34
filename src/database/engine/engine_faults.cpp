/*
 * Hands out the installed faults, or a shared do-nothing object, so callers need no null check.
 */
#include "database/engine/engine_faults.h"

namespace vantrel::database {

EngineFaults& currentEngineFaults() {
  static EngineFaults none;
  EngineFaults* const installed = frame::Seam<EngineFaults>::installed();
  return installed != nullptr ? *installed : none;
}

}  // namespace vantrel::database
