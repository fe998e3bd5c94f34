#include "inspect/engine_terms.h"

namespace vantrel::inspect {

const EngineTerms& sqliteTerms() {
  static constexpr EngineTerms kTerms{
      .missingQuery =
          "insert a row of that Name, with the query's text as its Sql, into the "
          "table StoredQuery",
      .mendQuery = "mend its Sql in the table StoredQuery to one SQLite statement that prepares",
      .removeParameters = "remove its parameters (?1, :name and the like)",
      .oneParameter = "make it take one parameter, ?1, for the file name",
      .setFlagQuery = "make it an UPDATE that sets the installed flag of the file named by ?1",
      .folderFile = "its journal",
  };
  return kTerms;
}

const EngineTerms& jetTerms() {
  static constexpr EngineTerms kTerms{
      .missingQuery = "create a stored query (a query definition) of that name",
      .mendQuery = "mend the query definition's SQL to one statement the Jet engine accepts",
      .removeParameters =
          "remove its PARAMETERS declaration and every name the Jet engine "
          "takes for a parameter",
      .oneParameter = "declare one parameter for the file name: PARAMETERS FileName Text(255);",
      .setFlagQuery =
          "make it an UPDATE query that sets the installed flag of the file named "
          "by its parameter",
      .folderFile = "its lock file",
  };
  return kTerms;
}

}  // namespace vantrel::inspect
