#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "inspect/finding.h"

struct sqlite3;

namespace vantrel::inspect {

// The names the update may pass to a set-flag query: every text of the database's tables
// (but StoredQuery) that ends in ".elf", upper-cased, at most a thousand of them.
struct TrialNames {
  std::vector<std::string> names;
  std::size_t held = 0;  // how many the database holds
};
TrialNames trialNames(sqlite3* copy);

// Whether the copy's table StoredQuery holds a query of the name.
bool holdsQuery(sqlite3* copy, const char* name);

// Which of the family's update queries passed their checks and are tried.
struct UpdateQueries {
  const char* clearAll = nullptr;
  const char* setFlag = nullptr;
};

// Runs the family's update on the private copy as update-algs --clear does: the clear-all
// query once, then the set-flag query for each name; all of it is taken back afterwards.
// What fails only when the statements run (a trigger, a constraint, an error of the engine
// at run time) becomes an error with the engine's text.
void tryUpdate(sqlite3* copy, int family, const UpdateQueries& queries, const TrialNames& names,
               Findings& findings);

}  // namespace vantrel::inspect
