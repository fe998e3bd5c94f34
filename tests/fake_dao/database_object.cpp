/*
 * Serves the database object of the automation model: a call arrives as an index into a member
 * table and runs against one shared Connection. SQL is prepared first, then checked for its kind
 * and for parameters without values, and only then stepped for a row count or read into a new
 * record set. Record sets and query definitions made here receive the same Connection, so closing
 * it affects them too.
 */
#include <memory>

#include "connection.h"
#include "dao_error.h"
#include "dispatch_object.h"
#include "execution.h"
#include "objects.h"
#include "query.h"
#include "rows.h"

namespace fake_dao {
namespace {

// Database: one open database file. Releasing it closes it.
class Database final : public DispatchObject {
 public:
  explicit Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}
  // Closes explicitly, because record sets and query definitions may still hold the Connection;
  // dropping this pointer alone would then leave the file open.
  ~Database() override { connection_->close(); }

 protected:
  // The values index the table in members(), so both lists must keep the same order.
  enum : std::size_t {
    kName,
    kUpdatable,
    kOpenRecordset,
    kQueryDefs,
    kExecute,
    kRecordsAffected,
    kClose
  };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Name", Kind::Property},
        {L"Updatable", Kind::Property},
        {L"OpenRecordset", Kind::Method, {L"Name", L"Type", L"Options", L"LockEdit"}},
        {L"QueryDefs", Kind::Property},
        {L"Execute", Kind::Method, {L"Query", L"Options"}},
        {L"RecordsAffected", Kind::Property},
        {L"Close", Kind::Method},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"Database"; }

  void call(std::size_t index, bool, const Args& args, VARIANT& result) override {
    // Handled ahead of checkOpen, so a second Close is not refused here as a use after closing.
    if (index == kClose) return connection_->close();
    connection_->checkOpen();
    switch (index) {
      case kName:
        return returnText(result, connection_->path());
      case kUpdatable:
        return returnBool(result, !connection_->readOnly());
      case kOpenRecordset:
        return openRecordset(args, result);
      case kQueryDefs:
        return returnObject(result, newQueryDefs(connection_));
      case kExecute: {
        const std::wstring sql = args.text(0);
        const Statement statement = connection_->prepare(narrow(sql));
        refuseParameters(statement, L"The query");
        // Without Options the fail-on-error flag is off, and a failing statement sets the count to
        // 0 instead of raising. When this line raises, the count of the previous Execute stays.
        recordsAffected_ = executeAction(*connection_, statement, args.integer(1, 0), L"The query");
        return;
      }
      default:
        return returnLong(result, recordsAffected_);
    }
  }

 private:
  // The source is a stored query, a table or SQL text, in that order.
  void openRecordset(const Args& args, VARIANT& result) {
    const std::wstring source = args.text(0);
    const bool isTable = connection_->isTable(source);
    // Without a Type, a table opens as type 1 and any other source as type 2; an explicit type 1
    // for a source that is no table raises in the check below.
    const long type = args.integer(1, isTable ? option::kOpenTable : option::kOpenDynaset);
    checkRecordsetArguments(type, args.integer(2, 0), isTable);
    std::wstring what = L"The query '" + source + L"'";
    Statement statement;
    if (const auto stored = readStoredQuery(connection_, source)) {
      statement = stored->prepareBound();
    } else if (isTable) {
      statement = connection_->prepare("SELECT * FROM \"" + narrow(source) + "\"");
    } else {
      what = L"The query";
      statement = connection_->prepare(narrow(source));
      refuseParameters(statement, what);
    }
    checkRowQuery(statement, what);
    returnObject(result, newRecordset(Rows::read(connection_, statement)));
  }

  std::shared_ptr<Connection> connection_;
  long recordsAffected_ = 0;
};

}  // namespace

IDispatch* newDatabase(std::shared_ptr<Connection> connection) {
  return new Database(std::move(connection));
}

}  // namespace fake_dao
