#include "database/engine/dao/dao_database.h"

#include "database/engine/dao/bstr.h"

namespace vantrel::database::dao {

bool DaoRecordset::isEOF() const {
  const ComVariant atEnd = recordset_.get(L"EOF");
  return atEnd.get().vt == VT_BOOL && atEnd.get().boolVal != VARIANT_FALSE;
}

void DaoRecordset::moveFirst() const { recordset_.call(L"MoveFirst"); }

void DaoRecordset::moveNext() const { recordset_.call(L"MoveNext"); }

ComVariant DaoRecordset::fieldValue(const std::string& name) const {
  const ComVariant key = ComVariant::text(name);
  return recordset_.getObject(L"Fields").getObject(L"Item", {&key}).get(L"Value");
}

void DaoRecordset::close() {
  recordset_.call(L"Close");
  recordset_.reset();
}

void DaoQueryDef::setParamValue(long index, const std::string& text) const {
  const ComVariant position = ComVariant::integer(index);
  queryDef_.getObject(L"Parameters")
      .getObject(L"Item", {&position})
      .put(L"Value", ComVariant::text(text));
}

void DaoQueryDef::execute() const {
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

void DaoQueryDef::close() {
  queryDef_.call(L"Close");
  queryDef_.reset();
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
