/*
 * Turns stored queries into statements ready to run. Reading one looks up its SQL, prepares it
 * once to learn its parameters and fills parallel lists of names and values; callers set the
 * values, and prepareBound later prepares the SQL afresh and binds them by position. SQL text
 * without stored values goes through refuseParameters instead, which raises if anything would stay
 * unbound.
 */
#include "query.h"

#include <sqlite3.h>

#include <cctype>
#include <map>

#include "dao_error.h"

namespace fake_dao {
namespace {

// The index counts from 1, as SQLite does. Numbers that may have a fraction, and dates, are bound
// as doubles; types without a case of their own must convert to a 32-bit integer or the call
// raises.
void bind(const Connection& connection, sqlite3_stmt* statement, int index, const VARIANT& value) {
  OwnedVariant converted;
  int status = SQLITE_OK;
  switch (value.vt) {
    case VT_NULL:
      status = sqlite3_bind_null(statement, index);
      break;
    case VT_BSTR: {
      const std::string text = narrow(value.bstrVal, SysStringLen(value.bstrVal));
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is gone at the end of this
      // block while the statement lives on.
      status = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT);
      break;
    }
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_DECIMAL:
      if (FAILED(VariantChangeType(&converted.get(), const_cast<VARIANT*>(&value), 0, VT_R8))) {
        raise(error::kInvalidArgument, L"A parameter value has a type the query cannot take.");
      }
      status = sqlite3_bind_double(statement, index, converted.get().dblVal);
      break;
    default:
      if (FAILED(VariantChangeType(&converted.get(), const_cast<VARIANT*>(&value), 0, VT_I4))) {
        raise(error::kInvalidArgument, L"A parameter value has a type the query cannot take.");
      }
      // A boolean True arrives here as -1, the integer value that automation gives it.
      status = sqlite3_bind_int(statement, index, converted.get().lVal);
  }
  if (status != SQLITE_OK) connection.raiseFailure(error::kQueryFailed);
}

}  // namespace

// A bare "?" has no name in SQLite, so the second one is reported as "?2"; ":id" becomes "id".
std::wstring parameterName(sqlite3_stmt* statement, int index) {
  const char* name = sqlite3_bind_parameter_name(statement, index);
  if (name == nullptr) return L"?" + std::to_wstring(index);
  // ?NNN keeps its mark; :name, @name and $name are known by the name.
  return widen(name[0] == '?' ? name : name + 1);
}

void refuseParameters(const Statement& statement, const std::wstring& what) {
  if (sqlite3_bind_parameter_count(statement.get()) == 0) return;
  // Names only the first parameter, even when several lack a value.
  raise(error::kMissingParameters, what + L" has no value for its parameter '" +
                                       parameterName(statement.get(), 1) + L"'.");
}

void Query::checkOpen() const {
  if (closed) raise(error::kObjectClosed, L"The query definition is closed.");
  connection->checkOpen();
}

Statement Query::prepareBound() const {
  checkOpen();
  Statement statement = connection->prepare(sql);
  for (std::size_t i = 0; i < parameterValues.size(); ++i) {
    const VARIANT& value = parameterValues[i].get();
    // VT_EMPTY marks a value not set yet; VT_NULL is a real value and is bound as SQL NULL.
    if (value.vt == VT_EMPTY) {
      raise(error::kMissingParameters, L"The query '" + name +
                                           L"' has no value for its parameter '" +
                                           parameterNames[i] + L"'.");
    }
    // Entry i of the lists belongs to SQLite parameter i + 1, the order in which readStoredQuery
    // filled them.
    bind(*connection, statement.get(), static_cast<int>(i + 1), value);
  }
  return statement;
}

long Query::type() const {
  // Query types of the object model: select, delete, update, append, DDL, pass-through, action.
  static const std::map<std::string, long> kByKeyword = {
      {"DELETE", 32}, {"UPDATE", 48}, {"INSERT", 64},  {"REPLACE", 64}, {"CREATE", 96},
      {"DROP", 96},   {"ALTER", 96},  {"ATTACH", 112}, {"DETACH", 112}};
  const Statement statement = connection->prepare(sql);
  // Both tests are needed: an INSERT with RETURNING has columns but writes, and a CREATE has no
  // columns. Such statements are typed by their first word.
  if (sqlite3_stmt_readonly(statement.get()) != 0 && sqlite3_column_count(statement.get()) > 0) {
    return 0;
  }
  std::size_t start = 0;
  while (start < sql.size() && std::isspace(static_cast<unsigned char>(sql[start])) != 0) ++start;
  std::string keyword;
  for (std::size_t i = start;
       i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])) != 0; ++i) {
    keyword += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
  }
  const auto found = kByKeyword.find(keyword);
  // For " update t ..." the word is UPDATE and the type 48. A first word outside the table, such
  // as WITH before a DELETE, gives 240.
  return found != kByKeyword.end() ? found->second : 240;
}

std::shared_ptr<Query> readStoredQuery(std::shared_ptr<Connection> connection,
                                       const std::wstring& name) {
  auto query = std::make_shared<Query>();
  if (!connection->findStoredQuery(name, query->name, query->sql)) return nullptr;
  const Statement statement = connection->prepare(query->sql);
  // This is the largest parameter index, not the number of distinct names: SQL that uses only "?3"
  // gives three entries, "?1", "?2" and "?3".
  const int count = sqlite3_bind_parameter_count(statement.get());
  for (int index = 1; index <= count; ++index) {
    query->parameterNames.push_back(parameterName(statement.get(), index));
    query->parameterValues.emplace_back();
  }
  // Moved last, since the lookup and the prepare above still use the connection.
  query->connection = std::move(connection);
  return query;
}

// Differs from readStoredQuery in raising for an unknown name, so the result is never null.
std::shared_ptr<Query> openStoredQuery(std::shared_ptr<Connection> connection,
                                       const std::wstring& name) {
  auto query = readStoredQuery(std::move(connection), name);
  if (query == nullptr) {
    raise(error::kItemNotFound, L"The collection holds no item named '" + name + L"'.");
  }
  return query;
}

}  // namespace fake_dao
