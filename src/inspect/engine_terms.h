#pragma once

namespace vantrel::inspect {

// What the fixes call the database's own things. An SQLite file keeps its stored queries as
// rows of the table StoredQuery and numbers their parameters ?1, ?2; a Jet file keeps query
// definitions and declares their parameters by name.
struct EngineTerms {
  const char* missingQuery;
  const char* mendQuery;
  const char* removeParameters;
  const char* oneParameter;
  const char* setFlagQuery;
  const char* folderFile;  // what the engine makes beside the database while it writes
};

const EngineTerms& sqliteTerms();
const EngineTerms& jetTerms();

}  // namespace vantrel::inspect
