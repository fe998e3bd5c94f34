#pragma once

#include <memory>
#include <string>
#include <vector>

#include "connection.h"
#include "owned_variant.h"

namespace fake_dao {

// A stored query as its QueryDef object holds it: its text, its parameters and their
// values (empty until set).
struct Query {
  std::shared_ptr<Connection> connection;
  std::wstring name;
  std::string sql;
  std::vector<std::wstring> parameterNames;
  std::vector<OwnedVariant> parameterValues;
  long recordsAffected = 0;
  bool closed = false;

  void checkOpen() const;
  // Prepares the text with the parameter values bound; raises for a parameter not set.
  [[nodiscard]] Statement prepareBound() const;
  // The object model's query type that the text stands for.
  [[nodiscard]] long type() const;
};

// The name of the statement's parameter at the index from 1, as the object model gives it.
std::wstring parameterName(sqlite3_stmt* statement, int index);
// Raises for a statement given as text that has parameters: nothing can set their values.
void refuseParameters(const Statement& statement, const std::wstring& what);

// Reads a stored query of the database; none when it has none of that name.
std::shared_ptr<Query> readStoredQuery(std::shared_ptr<Connection> connection,
                                       const std::wstring& name);
// The same, raising when there is none.
std::shared_ptr<Query> openStoredQuery(std::shared_ptr<Connection> connection,
                                       const std::wstring& name);

}  // namespace fake_dao
