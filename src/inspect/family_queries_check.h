#pragma once

#include <functional>
#include <string>

#include "database/engine/database.h"
#include "inspect/engine_terms.h"
#include "inspect/finding.h"
#include "inspect/update_trial.h"

namespace vantrel::inspect {

// A family's stored queries in one database, and what the fixes call its things.
struct QueryPlace {
  database::Database& db;
  int family;
  const EngineTerms& terms;
  // Whether the database holds a stored query of the name; empty where only opening the
  // query can tell, and a query that does not prepare fails alike.
  std::function<bool(const char* name)> hasQuery;
  Findings& findings;
};

// The family's three stored queries: that each opens and prepares, and that each is what
// its export needs of it. None of them is run but the highest-version query, a row source.
// Gives the update's queries that passed.
UpdateQueries checkFamilyQueries(const QueryPlace& place);

// Where a finding about one of the family's stored queries is.
std::string storedQueryPlace(int family, const char* name);

}  // namespace vantrel::inspect
