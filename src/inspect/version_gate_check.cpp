/*
 * Compares the schema version with the family's gate and adds one finding: a note when the update
 * runs, a warning when it would change nothing. A version that was not read adds none, as
 * checkSchemaTable has already reported why.
 */
#include "inspect/version_gate_check.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "database/version_rules.h"
#include "frame/assertion.h"

namespace vantrel::inspect {

void checkVersionGate(const SchemaVersion& version, int family, Findings& findings) {
  if (!version.read) return;
  // A gate is a small version number such as 4.0.
  char gate[16];
  const int length = std::snprintf(gate, sizeof gate, "%.1f", database::versionGate(family));
  // snprintf returns the length the whole text needs, so 16 or more would mean a gate cut short;
  // "4.0" gives 3.
  VANTREL_ASSERT(length > 0 && static_cast<std::size_t>(length) < sizeof gate);
  const std::string where = "family " + std::to_string(family);
  const std::string read = "it reads the schema version " + version.text();
  if (database::passesVersionGate(version.major, version.minor, family)) {
    findings.note(where, "update-algs runs: " + read + ", at or above " + gate);
  } else {
    findings.warning(where, "update-algs changes nothing: " + read + ", below " + gate,
                     std::string("raise the DB_VERSION row to ") + gate +
                         " or above if the update is meant to run");
  }
}

}  // namespace vantrel::inspect
