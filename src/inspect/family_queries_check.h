#pragma once

#include "database/engine/database.h"
#include "inspect/finding.h"

namespace vantrel::inspect {

// The family's three stored queries: that each opens and prepares, and that each is what
// its export needs of it. None of them is run but the highest-version query, a row source.
void checkFamilyQueries(database::Database& db, int family, Findings& findings);

}  // namespace vantrel::inspect
