#pragma once

#include <string>
#include <vector>

#include "inspect/finding.h"

namespace vantrel::inspect {

struct DatabaseCheck {
  bool opened = false;  // the file opened read-only as a database of a supported engine
  Findings findings;
};

// What the database exports will meet in the schema database at path, for each of the
// equipment families: read-only, through the engine the exports use; nothing is written.
DatabaseCheck checkDatabase(const std::string& path, const std::vector<int>& families);

}  // namespace vantrel::inspect
