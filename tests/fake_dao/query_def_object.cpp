/*
 * Exposes stored queries as automation objects: QueryDefs finds one, QueryDef runs it, and
 * Parameters and Parameter reach its values. The last three share one Query, so a value set
 * through a Parameter is there when the QueryDef next executes or opens a record set, and closing
 * the QueryDef shuts its parameters as well. Each lookup in QueryDefs reads a new Query, so two
 * objects for the same stored query do not see each other's values.
 */
#include <sqlite3.h>

#include <memory>

#include "collection_object.h"
#include "dao_error.h"
#include "dispatch_object.h"
#include "execution.h"
#include "objects.h"
#include "query.h"
#include "rows.h"

namespace fake_dao {
namespace {

// Parameter: one parameter of a query definition; Value is its default member.
class Parameter final : public DispatchObject {
 public:
  Parameter(std::shared_ptr<Query> query, std::size_t index)
      : query_(std::move(query)), index_(index) {}

 protected:
  // The numbers are positions in the table of members(); both have to keep the same order.
  enum : std::size_t { kValue, kName };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Value", Kind::SettableProperty, {}, true},
        {L"Name", Kind::Property},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"Parameter"; }

  void call(std::size_t index, bool put, const Args& args, VARIANT& result) override {
    // Holding the Query keeps its memory alive but not open: after Close of the QueryDef even Name
    // raises.
    query_->checkOpen();
    if (index == kName) return returnText(result, query_->parameterNames[index_]);
    VARIANT& value = query_->parameterValues[index_].get();
    // VariantCopy releases what the target held and duplicates strings, so the stored value and
    // the caller's never share a BSTR.
    const HRESULT status = put ? VariantCopy(&value, const_cast<VARIANT*>(&args.putValue()))
                               : VariantCopy(&result, &value);
    if (FAILED(status)) throw std::bad_alloc();
  }

 private:
  std::shared_ptr<Query> query_;
  std::size_t index_;
};

// Parameters: those of a query definition, by name or by number from 0.
class Parameters final : public CollectionObject {
 public:
  explicit Parameters(std::shared_ptr<Query> query) : query_(std::move(query)) {}

 protected:
  [[nodiscard]] const wchar_t* className() const override { return L"Parameters"; }

  [[nodiscard]] std::vector<std::wstring> itemNames() const override {
    // Checked here as well, since listing the names does not pass through Parameter::call.
    query_->checkOpen();
    return query_->parameterNames;
  }
  [[nodiscard]] IDispatch* item(const Args& args, const std::vector<std::wstring>& names) override {
    // The position in names is also the position in parameterValues, which lets Parameter keep
    // just an index.
    return new Parameter(query_, collectionItem(args, names));
  }

 private:
  std::shared_ptr<Query> query_;
};

// QueryDef: a stored query; Parameters is its default member.
class QueryDef final : public DispatchObject {
 public:
  explicit QueryDef(std::shared_ptr<Query> query) : query_(std::move(query)) {}

 protected:
  // Same order as the table below, because call() switches on these positions.
  enum : std::size_t {
    kParameters,
    kName,
    kSql,
    kExecute,
    kOpenRecordset,
    kRecordsAffected,
    kType,
    kClose
  };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Parameters", Kind::Property, {}, true},
        {L"Name", Kind::Property},
        {L"SQL", Kind::Property},
        {L"Execute", Kind::Method, {L"Options"}},
        {L"OpenRecordset", Kind::Method, {L"Type", L"Options", L"LockEdit"}},
        {L"RecordsAffected", Kind::Property},
        {L"Type", Kind::Property},
        {L"Close", Kind::Method},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"QueryDef"; }

  // Every member, Close included, first needs an open query and connection, so a second Close
  // raises.
  void call(std::size_t index, bool, const Args& args, VARIANT& result) override {
    Query& query = *query_;
    query.checkOpen();
    const std::wstring what = L"The query '" + query.name + L"'";
    switch (index) {
      case kParameters:
        return returnObject(result, new Parameters(query_));
      case kName:
        return returnText(result, query.name);
      case kSql:
        return returnText(result, widen(query.sql.c_str()));
      case kExecute: {
        // Each execution gets a fresh statement with the values as they are now; a parameter still
        // empty raises before anything runs.
        const Statement statement = query.prepareBound();
        // Assigned only when executeAction returns. If it raises, the count of the previous
        // execution stays; a failure dropped without kFailOnError sets 0.
        query.recordsAffected =
            executeAction(*query.connection, statement, args.integer(0, 0), what);
        return;
      }
      case kOpenRecordset: {
        // A query is not a table, so type 1 (kOpenTable) raises here, while a call without a type
        // opens a dynaset. This comes before the binding, so a bad type is reported ahead of a
        // missing parameter.
        checkRecordsetArguments(args.integer(0, option::kOpenDynaset), args.integer(1, 0), false);
        const Statement statement = query.prepareBound();
        checkRowQuery(statement, what);
        // The rows are read in full here, so the record set does not need the statement, which
        // ends with this block.
        return returnObject(result, newRecordset(Rows::read(query.connection, statement)));
      }
      case kRecordsAffected:
        return returnLong(result, query.recordsAffected);
      case kType:
        return returnLong(result, query.type());
      default:
        // Only kClose is left for this branch; a member added to the enum without a case of its
        // own would close the query.
        query.closed = true;
    }
  }

 private:
  std::shared_ptr<Query> query_;
};

// QueryDefs: the stored queries of a database, by name or by number from 0.
class QueryDefs final : public CollectionObject {
 public:
  explicit QueryDefs(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

 protected:
  [[nodiscard]] const wchar_t* className() const override { return L"QueryDefs"; }

  [[nodiscard]] std::vector<std::wstring> itemNames() const override {
    connection_->checkOpen();
    std::vector<std::wstring> names;
    // A database without this table has an empty collection, where preparing the SELECT would
    // fail.
    if (!connection_->isTable(L"StoredQuery")) return names;
    // The order by rowid fixes which query a number means: 0 is the one with the lowest rowid.
    const Statement list = connection_->prepare("SELECT Name FROM StoredQuery ORDER BY rowid");
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
      names.push_back(widen(columnText(list.get(), 0)));
    }
    return names;
  }
  [[nodiscard]] IDispatch* item(const Args& args, const std::vector<std::wstring>& names) override {
    // A name goes to the lookup as given: letter case is matched as the table matches it.
    const std::wstring name = args.isNumber(0) ? names[collectionItem(args, names)] : args.text(0);
    return newQueryDef(openStoredQuery(connection_, name));
  }

 private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace

IDispatch* newQueryDefs(std::shared_ptr<Connection> connection) {
  return new QueryDefs(std::move(connection));
}

IDispatch* newQueryDef(std::shared_ptr<Query> query) { return new QueryDef(std::move(query)); }

}  // namespace fake_dao
