/*
 * Exposes the rows held by Rows as automation objects: a Recordset moves the position, Fields
 * finds a column and Field reads it. All three share one Rows, so a Field kept by the caller
 * follows each move of the record set, and closing the Recordset makes them all raise. Nothing
 * here touches the SQLite statement, because the rows are already in memory.
 */
#include <memory>

#include "collection_object.h"
#include "dao_error.h"
#include "dispatch_object.h"
#include "objects.h"
#include "rows.h"

namespace fake_dao {
namespace {

// Field: one column; its value is that of the record set's current row at each reading.
class Field final : public DispatchObject {
 public:
  Field(std::shared_ptr<Rows> rows, std::size_t column) : rows_(std::move(rows)), column_(column) {}

 protected:
  // Positions in the table of members(); the two have to stay in step.
  enum : std::size_t { kValue, kName };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Value", Kind::Property, {}, true},
        {L"Name", Kind::Property},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"Field"; }

  void call(std::size_t index, bool, const Args&, VARIANT& result) override {
    rows_->checkOpen();
    if (index == kName) return returnText(result, rows_->names[column_]);
    // Rows::value raises when no row is current. The copy gives the caller a value of its own,
    // which outlives moves and the record set.
    if (FAILED(VariantCopy(&result, const_cast<VARIANT*>(&rows_->value(column_)))))
      throw std::bad_alloc();
  }

 private:
  std::shared_ptr<Rows> rows_;
  std::size_t column_;
};

// Fields: the columns of a record set, by name (in any letter case) or by number from 0.
class Fields final : public CollectionObject {
 public:
  explicit Fields(std::shared_ptr<Rows> rows) : rows_(std::move(rows)) {}

 protected:
  [[nodiscard]] const wchar_t* className() const override { return L"Fields"; }

  [[nodiscard]] std::vector<std::wstring> itemNames() const override {
    rows_->checkOpen();
    return rows_->names;
  }
  [[nodiscard]] IDispatch* item(const Args& args, const std::vector<std::wstring>& names) override {
    // Only the column number is kept, not the value, so a Field may be fetched before a row is
    // current.
    return new Field(rows_, collectionItem(args, names));
  }

 private:
  std::shared_ptr<Rows> rows_;
};

// Recordset: rows with a current one, the first after open; Fields is its default member.
class Recordset final : public DispatchObject {
 public:
  explicit Recordset(std::shared_ptr<Rows> rows) : rows_(std::move(rows)) {}

 protected:
  // call() tells the members apart by these positions, so the table below keeps the same order.
  enum : std::size_t {
    kFields,
    kBof,
    kEof,
    kRecordCount,
    kMoveFirst,
    kMoveLast,
    kMoveNext,
    kMovePrevious,
    kClose
  };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Fields", Kind::Property, {}, true},
        {L"BOF", Kind::Property},
        {L"EOF", Kind::Property},
        {L"RecordCount", Kind::Property},
        {L"MoveFirst", Kind::Method},
        {L"MoveLast", Kind::Method},
        {L"MoveNext", Kind::Method},
        {L"MovePrevious", Kind::Method},
        {L"Close", Kind::Method},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"Recordset"; }

  void call(std::size_t index, bool, const Args&, VARIANT& result) override {
    Rows& rows = *rows_;
    rows.checkOpen();
    switch (index) {
      case kFields:
        return returnObject(result, new Fields(rows_));
      case kBof:
        return returnBool(result, rows.bof());
      case kEof:
        return returnBool(result, rows.eof());
      case kRecordCount:
        // The full number of rows from the start, without a MoveLast first.
        return returnLong(result, rows.count());
      case kClose:
        // The flag lives in the shared Rows, so it reaches existing Fields and Field objects too.
        rows.closed = true;
        return;
      default:
        break;
    }
    // Only the four moves get here. With no rows all of them raise; otherwise one step past either
    // end is allowed and the next raises. With 3 rows, MoveNext goes 0, 1, 2, 3, where EOF is
    // true, and then raises.
    if (rows.values.empty() || (index == kMoveNext && rows.eof()) ||
        (index == kMovePrevious && rows.bof())) {
      raise(error::kNoCurrentRecord, L"There is no current record.");
    }
    if (index == kMoveFirst) rows.position = 0;
    if (index == kMoveLast) rows.position = rows.count() - 1;
    if (index == kMoveNext) ++rows.position;
    // From after the last row this returns to the last one, 3 to 2 with 3 rows; from the first it
    // goes to -1, where BOF is true.
    if (index == kMovePrevious) --rows.position;
  }

 private:
  std::shared_ptr<Rows> rows_;
};

}  // namespace

IDispatch* newRecordset(std::shared_ptr<Rows> rows) { return new Recordset(std::move(rows)); }

}  // namespace fake_dao
