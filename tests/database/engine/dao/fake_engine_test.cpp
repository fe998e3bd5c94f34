// The test engine answers the DAO object model as the backend uses it, late-bound by name.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "database/engine/dao/bstr.h"
#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/db_engine.h"
#include "database/engine/dao/dispatch.h"
#include "support/engine_fixture.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"

namespace vantrel::database::dao {
namespace {

// Late-bound calls have no type library to take DAO's constants from, so their values stand here:
// dbOpenDynaset, dbReadOnly and dbFailOnError.
constexpr long kOpenDynaset = 2;
constexpr long kReadOnly = 4;
constexpr long kFailOnError = 128;

constexpr const char* kSchema = R"sql(
  CREATE TABLE Item (Id INTEGER PRIMARY KEY, Name TEXT UNIQUE, Flag YESNO, Price CURRENCY,
                     Added DATE, Note TEXT);
  INSERT INTO Item VALUES (1, 'alpha', 1, 12.5, 2.25, NULL);
  INSERT INTO Item VALUES (2, 'beta', 0, -0.0001, '1899-12-29 06:00', 'b');
  CREATE TABLE StoredQuery (Name TEXT PRIMARY KEY COLLATE NOCASE, Sql TEXT NOT NULL);
  INSERT INTO StoredQuery VALUES ('ItemByName', 'SELECT Id FROM Item WHERE Name = ?1');
  INSERT INTO StoredQuery VALUES ('AddItem', 'INSERT INTO Item (Name) VALUES (?1)');
  INSERT INTO StoredQuery VALUES ('Clear', 'DELETE FROM Item');
  CREATE TRIGGER RefuseBeta BEFORE UPDATE OF Name ON Item WHEN OLD.Name = 'beta' BEGIN
    SELECT RAISE(FAIL, 'beta is refused');
  END;
)sql";

class FakeEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("schema.mdb");
    test::createJetDatabase(path_, kSchema);
    engine_ = createDbEngine();
  }

  // The order is the one DAO gives OpenDatabase: name, exclusive, read-only, connect. The
  // arguments go in by address, so they are named locals that last until the call returns.
  Dispatch open(bool readOnly) const {
    const ComVariant name = ComVariant::text(path_);
    const ComVariant exclusive = ComVariant::boolean(false);
    const ComVariant readOnlyArg = ComVariant::boolean(readOnly);
    const ComVariant connect = ComVariant::text("");
    return engine_.callObject(L"OpenDatabase", {&name, &exclusive, &readOnlyArg, &connect});
  }

  static Dispatch rows(const Dispatch& db, const std::string& sql) {
    const ComVariant text = ComVariant::text(sql);
    const ComVariant type = ComVariant::integer(kOpenDynaset);
    const ComVariant options = ComVariant::integer(kReadOnly);
    return db.callObject(L"OpenRecordset", {&text, &type, &options});
  }

  // Goes the long way through Fields, Item and Value, one late-bound call each; the objects in
  // between live until the value has been fetched.
  static ComVariant field(const Dispatch& rows, const char* name) {
    const ComVariant key = ComVariant::text(name);
    return rows.getObject(L"Fields").getObject(L"Item", {&key}).get(L"Value");
  }

  // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
  static bool eof(const Dispatch& rows) { return rows.get(L"EOF").get().boolVal != VARIANT_FALSE; }

  static Dispatch query(const Dispatch& db, const char* name) {
    const ComVariant key = ComVariant::text(name);
    return db.getObject(L"QueryDefs").getObject(L"Item", {&key});
  }

  // An action that does not fail is recorded as a test failure here; the empty string it then
  // returns could otherwise pass for a failure without a description.
  static std::string failureOf(const auto& action) {
    const std::optional<std::string> description = test::failureOf(action);
    if (!description) ADD_FAILURE() << "no failure";
    return description.value_or("");
  }

  long count(const Dispatch& db) const {
    const Dispatch all = rows(db, "SELECT count(*) AS N FROM Item");
    return field(all, "n").get().lVal;
  }

  // The order matters at the end: members are destroyed from the last to the first, so the engine
  // is released before the folder goes and before COM closes.
  ComApartment apartment_;
  test::TempDir dir_;
  std::string path_;
  Dispatch engine_;
};

TEST_F(FakeEngineTest, RowsCarryTheVariantTypesOfTheFieldTypes) {
  const Dispatch db = open(true);
  const Dispatch items = rows(db, "SELECT * FROM Item ORDER BY Id");
  ASSERT_FALSE(eof(items));
  EXPECT_EQ(field(items, "ID").get().vt, VT_I4);
  EXPECT_EQ(field(items, "name").get().vt, VT_BSTR);
  // The variant is a temporary that owns the string; it lasts to the end of the full expression,
  // so the text must be taken within it.
  EXPECT_EQ(Bstr::toText(field(items, "Name").get().bstrVal), "alpha");
  EXPECT_EQ(field(items, "Flag").get().vt, VT_BOOL);
  EXPECT_EQ(field(items, "Flag").get().boolVal, VARIANT_TRUE);
  EXPECT_EQ(field(items, "Price").get().vt, VT_CY);
  // Currency is a 64-bit count of ten-thousandths: 12.5 * 10000 = 125000.
  EXPECT_EQ(field(items, "Price").get().cyVal.int64, 125000);
  EXPECT_EQ(field(items, "Added").get().vt, VT_DATE);
  EXPECT_EQ(field(items, "Note").get().vt, VT_NULL);
  items.call(L"MoveNext");
  // -0.0001 * 10000 = -1, the smallest step below zero.
  EXPECT_EQ(field(items, "Price").get().cyVal.int64, -1);
  // The whole part counts days from 1899-12-30 and the fraction is the time of day, counted
  // forwards even for negative dates. 06:00 on the day before is therefore -1 with .25 behind it,
  // not -0.75.
  EXPECT_DOUBLE_EQ(field(items, "Added").get().date, -1.25);
  items.call(L"MoveNext");
  EXPECT_TRUE(eof(items));
  // Reaching the end is fine, moving on from there is a failure; MoveFirst still leads back to row
  // 1 afterwards.
  EXPECT_NE(failureOf([&] { items.call(L"MoveNext"); }).find("no current record"),
            std::string::npos);
  items.call(L"MoveFirst");
  EXPECT_EQ(field(items, "Id").get().lVal, 1);
  items.call(L"Close");
  db.call(L"Close");
}

// What the image holds beyond a field's type: an overflow where Jet's types have a range,
// else the value's own storage class; the first of two fields with one name.
TEST_F(FakeEngineTest, ValuesBeyondTheirFieldTypeOverflowOrGoByTheirStorage) {
  test::createJetDatabase(path_, R"sql(
    CREATE TABLE Edge (C CURRENCY, S SINGLE, T TEXT, B BINARY);
    INSERT INTO Edge VALUES (922337203685477, 1.5, x'0102', 'text'), (1e300, 1e300, 'x', x'03');
  )sql");
  const Dispatch db = open(true);
  const Dispatch edge = rows(db, "SELECT * FROM Edge ORDER BY rowid");
  EXPECT_EQ(field(edge, "C").get().vt, VT_CY);
  // Close to the upper limit: 922337203685477 * 10000 still fits below 9223372036854775807, while
  // one whole unit more would not.
  EXPECT_EQ(field(edge, "C").get().cyVal.int64, 9223372036854770000);
  EXPECT_EQ(field(edge, "S").get().vt, VT_R4);
  // SQLite lets a column hold values of another class: the blob in the text field comes back as
  // bytes, and the text in the binary field as a string.
  EXPECT_EQ(field(edge, "T").get().vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(field(edge, "B").get().vt, VT_BSTR);
  edge.call(L"MoveNext");
  // 1e300 is beyond both a scaled 64-bit integer and a 4-byte float, whose limit is about 3.4e38.
  for (const char* name : {"C", "S"}) {
    EXPECT_NE(
        failureOf([&] { static_cast<void>(field(edge, name)); }).find("Numeric field overflow"),
        std::string::npos)
        << name;
  }
  EXPECT_EQ(field(edge, "B").get().vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(field(rows(db, "SELECT 1 AS X, 2 AS X"), "x").get().lVal, 1);
}

TEST_F(FakeEngineTest, DefaultMembersLeadFromRowsToTheFieldValue) {
  const Dispatch db = open(true);
  const ComVariant sql = ComVariant::text("SELECT Name FROM Item WHERE Id = 2");
  ComVariant value = db.call(L"OpenRecordset", {&sql});
  // Borrowed from the variant, which keeps the reference and must stay alive while this pointer is
  // used.
  IDispatch* items = value.get().pdispVal;
  // rows("Name") is rows.Fields.Item("Name"); the field's own default is its value.
  ComVariant key = ComVariant::text("Name");
  // A plain copy of the VARIANT structure: it shares the string of key, which remains the owner
  // and must outlive the call.
  VARIANT args[] = {key.get()};
  DISPPARAMS params{args, nullptr, 1, 0};
  ComVariant fieldObject;
  // DISPID_VALUE asks for the default member, so no name is looked up; Dispatch is left aside
  // because it calls by name.
  ASSERT_EQ(items->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &params,
                          fieldObject.put(), nullptr, nullptr),
            S_OK);
  ASSERT_EQ(fieldObject.get().vt, VT_DISPATCH);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant text;
  ASSERT_EQ(fieldObject.get().pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET,
                                               &none, text.put(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(Bstr::toText(text.get().bstrVal), "beta");
}

// As Jet since 3.5: a statement that fails on its second row keeps the first unless a
// transaction of the workspace takes it back.
TEST_F(FakeEngineTest, StatementFailingHalfWayKeepsItsEarlierRowsOutsideATransaction) {
  const Dispatch db = open(false);
  const ComVariant first = ComVariant::integer(0);
  const Dispatch workspace = engine_.getObject(L"Workspaces").getObject(L"Item", {&first});
  const ComVariant option = ComVariant::integer(kFailOnError);
  const ComVariant renameAll = ComVariant::text("UPDATE Item SET Name = Name || '!'");
  const auto names = [&] {
    return test::queryText(path_, "SELECT group_concat(Name, ' ') FROM Item ORDER BY Id");
  };
  workspace.call(L"BeginTrans");
  EXPECT_NE(failureOf([&] { db.call(L"Execute", {&renameAll, &option}); })
                .find("beta is refused"),
            std::string::npos);
  workspace.call(L"Rollback");
  EXPECT_EQ(names(), "alpha beta");

  EXPECT_NE(failureOf([&] { db.call(L"Execute", {&renameAll, &option}); })
                .find("beta is refused"),
            std::string::npos);
  EXPECT_EQ(names(), "alpha! beta");

  EXPECT_NE(failureOf([&] { workspace.call(L"CommitTrans"); }).find("BeginTrans"),
            std::string::npos);
  workspace.call(L"BeginTrans");
  query(db, "Clear").call(L"Execute", {&option});
  workspace.call(L"CommitTrans");
  EXPECT_EQ(count(db), 0);
  db.call(L"Close");
}

TEST_F(FakeEngineTest, StoredQueriesTakeTheirParameterAndRunAtomically) {
  const Dispatch db = open(false);
  const Dispatch add = query(db, "additem");
  // Parameters are numbered from 0, so this is the ?1 of the SQL.
  const ComVariant first = ComVariant::integer(0);
  const ComVariant option = ComVariant::integer(kFailOnError);
  add.getObject(L"Parameters")
      .getObject(L"Item", {&first})
      .put(L"Value", ComVariant::text("gamma"));
  add.call(L"Execute", {&option});
  // The two rows of the schema and the new one.
  EXPECT_EQ(count(db), 3);
  // The same name again breaks the unique key: with dbFailOnError the execution raises.
  EXPECT_NE(failureOf([&] { add.call(L"Execute", {&option}); }).find("UNIQUE"), std::string::npos);
  // Unchanged, so the failed insert left no row. The parameter had kept its value, which is why
  // the second run tried "gamma" again.
  EXPECT_EQ(count(db), 3);
  add.call(L"Close");

  const Dispatch byName = query(db, "ItemByName");
  byName.getObject(L"Parameters")
      .getObject(L"Item", {&first})
      .put(L"Value", ComVariant::text("gamma"));
  const ComVariant type = ComVariant::integer(kOpenDynaset);
  const ComVariant options = ComVariant::integer(kReadOnly);
  const Dispatch found = byName.callObject(L"OpenRecordset", {&type, &options});
  // The insert gave no Id, so SQLite took the one after the largest: 2 + 1 = 3.
  EXPECT_EQ(field(found, "Id").get().lVal, 3);
  // ItemByName yields rows, and Execute accepts only queries that change data.
  EXPECT_NE(failureOf([&] { byName.call(L"Execute", {&option}); }).find("only an action query"),
            std::string::npos);
  db.call(L"Close");
}

TEST_F(FakeEngineTest, CollectionsCountTheirItemsAndTakeANumberFromZero) {
  const Dispatch db = open(true);
  const ComVariant one = ComVariant::integer(1);
  const Dispatch queries = db.getObject(L"QueryDefs");
  EXPECT_EQ(queries.get(L"Count").get().lVal, 3);
  // Items stand in the order of insertion: ItemByName is 0, AddItem 1 and Clear 2. Sorted by name,
  // number 1 would be Clear.
  EXPECT_EQ(Bstr::toText(queries.getObject(L"Item", {&one}).get(L"Name").get().bstrVal), "AddItem");
  const Dispatch fields = rows(db, "SELECT Id, Name FROM Item ORDER BY Id").getObject(L"Fields");
  EXPECT_EQ(fields.get(L"Count").get().lVal, 2);
  EXPECT_EQ(Bstr::toText(fields.getObject(L"Item", {&one}).get(L"Value").get().bstrVal), "alpha");
  const Dispatch parameters = query(db, "AddItem").getObject(L"Parameters");
  EXPECT_EQ(parameters.get(L"Count").get().lVal, 1);
  // With a single parameter, 0 is the only valid number; 1 is already past the end, as 3 is for
  // the three queries below.
  EXPECT_NE(failureOf([&] {
              static_cast<void>(parameters.getObject(L"Item", {&one}));
            }).find("no item named '1'"),
            std::string::npos);
  EXPECT_NE(failureOf([&] {
              const ComVariant past = ComVariant::integer(3);
              static_cast<void>(queries.getObject(L"Item", {&past}));
            }).find("no item named '3'"),
            std::string::npos);
  db.call(L"Close");
}

TEST_F(FakeEngineTest, FailuresCarryTheEnginesDescription) {
  // The actions are only stored here and run inside failureOf in the loop, so a failure of any
  // step in them, opening included, is what gets compared.
  const struct {
    const char* name;
    std::function<void()> action;
    const char* description;
  } cases[] = {
      {"missing file",
       [&] {
         const ComVariant name = ComVariant::text(dir_.file("none.mdb"));
         engine_.call(L"OpenDatabase", {&name});
       },
       "does not exist"},
      {"not a Jet file",
       [&] {
         // The text that opens a SQLite file does not make a Jet file, so the engine refuses it.
         const ComVariant name = ComVariant::text(dir_.write("plain.db", "SQLite format 3"));
         engine_.call(L"OpenDatabase", {&name});
       },
       "not a database file"},
      {"missing table", [&] { rows(open(true), "SELECT * FROM Missing"); }, "no such table"},
      {"missing field", [&] { field(rows(open(true), "SELECT Id FROM Item"), "Nope"); }, "'Nope'"},
      {"unknown stored query", [&] { query(open(true), ""); }, "no item named ''"},
      {"write to a read-only database",
       [&] {
         // With this option a failing statement raises an error, which the case needs to have
         // something to compare.
         const ComVariant option = ComVariant::integer(kFailOnError);
         query(open(true), "Clear").call(L"Execute", {&option});
       },
       "read-only"},
      {"rows of a closed database",
       [&] {
         const Dispatch db = open(true);
         const Dispatch items = rows(db, "SELECT Id FROM Item");
         // The row set object is still referenced after this; it stays callable but answers with a
         // failure.
         db.call(L"Close");
         eof(items);
       },
       "closed"},
      {"unknown member", [&] { engine_.call(L"NoSuchMethod"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string description = failureOf(c.action);
    // Searching for an empty text succeeds in any string, so a case that expects no description
    // needs an exact comparison.
    if (*c.description == '\0') {
      EXPECT_EQ(description, "");
    } else {
      EXPECT_NE(description.find(c.description), std::string::npos) << description;
    }
  }
}

}  // namespace
}  // namespace vantrel::database::dao
