#include "inspect/version_gate_check.h"

#include <cstdio>
#include <string>

#include "database/version_rules.h"

namespace vantrel::inspect {

void checkVersionGate(const SchemaVersion& version, int family, Findings& findings) {
  if (!version.read) return;
  // Room for any gate below 10^13; the gates are 4.0 and 1.1.
  char gate[16];
  static_assert(database::kMzVersionGate < 1e13 && database::kVersionGate < 1e13);
  (void)std::snprintf(gate, sizeof gate, "%.1f", database::versionGate(family));
  const std::string where = "family " + std::to_string(family);
  const std::string read = "it reads the schema version " + version.text();
  if (database::passesVersionGate(version.major, version.minor, family)) {
    findings.note(where, "update-algs passes its version gate: " + read + ", at or above " + gate);
  } else {
    findings.warning(where, "update-algs changes nothing: " + read + ", below " + gate,
                     std::string("raise the DB_VERSION row to ") + gate +
                         " or above if the update is meant to run");
  }
}

}  // namespace vantrel::inspect
