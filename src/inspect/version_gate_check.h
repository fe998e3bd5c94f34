#pragma once

#include "inspect/finding.h"
#include "inspect/schema_table_check.h"

namespace vantrel::inspect {

// Whether the installed-algorithm update of the family runs at the version the exports read;
// nothing when they read none.
void checkVersionGate(const SchemaVersion& version, int family, Findings& findings);

}  // namespace vantrel::inspect
