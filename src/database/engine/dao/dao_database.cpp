/*
 * Turns work on record sets, queries, workspaces and databases into late-bound calls on DAO's
 * automation objects. Each wrapper holds one Dispatch; a database opens record sets and queries,
 * and a query opens record sets in turn. Arguments are built as named local variants because the
 * call takes their addresses, and they stand in the order DAO declares. Failures of the engine
 * come up as exceptions from Dispatch, except in rollbackQuietly.
 */
#include "database/engine/dao/dao_database.h"

#include "database/engine/dao/bstr.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
namespace {

// Query types of the object model.
enum : long {
  kQuerySelect = 0,
  kQueryCrosstab = 16,
  kQueryDelete = 32,
  kQueryUpdate = 48,
  kQueryAppend = 64,
  kQueryMakeTable = 80,
  kQueryDdl = 96,
  kQueryPassThrough = 112,
  kQuerySetOperation = 128,
  kQueryPassThroughBulk = 144,
};

// Lets Automation convert whatever numeric type the engine returned, so a 16-bit 48 comes out as
// the long 48. The result goes into a second variant and value stays unchanged; what cannot be
// converted raises an error that names the property.
long integerOf(const ComVariant& value, const char* what) {
  ComVariant number;
  if (FAILED(VariantChangeType(number.put(), const_cast<VARIANT*>(&value.get()), 0, VT_I4))) {
    throw DatabaseException(std::string("The engine gave no number for ") + what + ".");
  }
  return number.get().lVal;
}

}  // namespace

bool DaoRecordset::isEOF() const {
  const ComVariant atEnd = recordset_.get(L"EOF");
  // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE. A result of another type counts as
  // not at the end.
  return atEnd.get().vt == VT_BOOL && atEnd.get().boolVal != VARIANT_FALSE;
}

void DaoRecordset::moveFirst() const { recordset_.call(L"MoveFirst"); }

void DaoRecordset::moveNext() const { recordset_.call(L"MoveNext"); }

ComVariant DaoRecordset::fieldValue(const std::string& name) const {
  const ComVariant key = ComVariant::text(name);
  return recordset_.getObject(L"Fields").getObject(L"Item", {&key}).get(L"Value");
}

std::vector<std::string> DaoRecordset::fieldNames() const {
  const Dispatch fields = recordset_.getObject(L"Fields");
  const long count = integerOf(fields.get(L"Count"), "Fields.Count");
  std::vector<std::string> names;
  for (long i = 0; i < count; ++i) {
    const ComVariant position = ComVariant::integer(i);
    const ComVariant name = fields.getObject(L"Item", {&position}).get(L"Name");
    // A name that is no string still takes its place as empty text, so that the positions keep
    // matching the fields.
    names.push_back(name.get().vt == VT_BSTR ? Bstr::toText(name.get().bstrVal) : std::string());
  }
  return names;
}

void DaoRecordset::close() {
  recordset_.call(L"Close");
  recordset_.reset();
}

// The value is passed as text whatever the parameter's type; index counts from 0.
void DaoQueryDef::setParamValue(long index, const std::string& text) const {
  const ComVariant position = ComVariant::integer(index);
  queryDef_.getObject(L"Parameters")
      .getObject(L"Item", {&position})
      .put(L"Value", ComVariant::text(text));
}

void DaoQueryDef::execute() const {
  // Without this option DAO passes over rows it cannot change and reports nothing, so the caller
  // would commit instead of rolling back.
  const ComVariant options = ComVariant::integer(kFailOnError);
  queryDef_.call(L"Execute", {&options});
}

std::string DaoQueryDef::sql() const {
  const ComVariant text = queryDef_.get(L"SQL");
  return text.get().vt == VT_BSTR ? Bstr::toText(text.get().bstrVal) : std::string();
}

DaoRecordset DaoQueryDef::openRecordset() const {
  const ComVariant type = ComVariant::integer(kOpenDynaset);
  const ComVariant options = ComVariant::integer(kReadOnly);
  return DaoRecordset(queryDef_.callObject(L"OpenRecordset", {&type, &options}));
}

int DaoQueryDef::parameterCount() const {
  return static_cast<int>(
      integerOf(queryDef_.getObject(L"Parameters").get(L"Count"), "Parameters.Count"));
}

// Groups DAO's types by effect: a crosstab (16) and a union (128) count as reading rows, like a
// select (0), while a make-table query (80) counts as a schema change although it also copies
// rows. Pass-through queries stand apart, since an outside server runs their SQL.
QueryKind DaoQueryDef::kind() const {
  switch (integerOf(queryDef_.get(L"Type"), "QueryDef.Type")) {
    case kQuerySelect:
    case kQueryCrosstab:
    case kQuerySetOperation:
      return QueryKind::ReadsRows;
    case kQueryDelete:
    case kQueryUpdate:
    case kQueryAppend:
      return QueryKind::ChangesRows;
    case kQueryMakeTable:
    case kQueryDdl:
      return QueryKind::ChangesSchema;
    case kQueryPassThrough:
    case kQueryPassThroughBulk:
      return QueryKind::ReachesOutside;
    default:
      return QueryKind::Other;
  }
}

void DaoQueryDef::close() {
  queryDef_.call(L"Close");
  queryDef_.reset();
}

DaoWorkspace::DaoWorkspace(const Dispatch& engine) {
  const ComVariant first = ComVariant::integer(0);
  workspace_ = engine.getObject(L"Workspaces").getObject(L"Item", {&first});
}

void DaoWorkspace::beginTrans() const { workspace_.call(L"BeginTrans"); }

void DaoWorkspace::commitTrans() const { workspace_.call(L"CommitTrans"); }

// Runs while another exception is being handled, so a failure here is dropped and the caller can
// rethrow the first error.
void DaoWorkspace::rollbackQuietly() const noexcept {
  try {
    workspace_.call(L"Rollback");
  } catch (...) {
  }
}

DaoDatabase::DaoDatabase(const Dispatch& engine, const std::string& path, bool readOnly) {
  const ComVariant name = ComVariant::text(path);
  const ComVariant exclusive = ComVariant::boolean(false);
  const ComVariant readOnlyArg = ComVariant::boolean(readOnly);
  const ComVariant connect = ComVariant::text("");
  database_ = engine.callObject(L"OpenDatabase", {&name, &exclusive, &readOnlyArg, &connect});
}

DaoRecordset DaoDatabase::openRecordset(const std::string& sql) const {
  const ComVariant text = ComVariant::text(sql);
  const ComVariant type = ComVariant::integer(kOpenDynaset);
  const ComVariant options = ComVariant::integer(kReadOnly);
  // Unlike a query's OpenRecordset, the database's takes the source text first, then type and
  // options.
  return DaoRecordset(database_.callObject(L"OpenRecordset", {&text, &type, &options}));
}

DaoQueryDef DaoDatabase::openQueryDef(const std::string& name) const {
  const ComVariant key = ComVariant::text(name);
  return DaoQueryDef(database_.getObject(L"QueryDefs").getObject(L"Item", {&key}));
}

void DaoDatabase::close() {
  database_.call(L"Close");
  database_.reset();
}

}  // namespace vantrel::database::dao
