/*
 * Rehearses a family's stored update queries on the private copy and reports those that fail when
 * run. trialNames gathers file names from the database's text values; tryUpdate then looks up the
 * queries and runs them, the clear-all query first and the set-flag query once per name. The runs
 * take place in a transaction held by TakenBack, which rolls it back when tryUpdate returns. A
 * query that is absent or does not compile is passed over here without a finding.
 */
#include "inspect/update_trial.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <set>

#include "database/engine/sqlite/sqlite_text.h"
#include "inspect/family_queries_check.h"

namespace vantrel::inspect {
namespace {

// Each name costs one run of the set-flag query on the copy: a thousand show a failure that
// depends on the names and keep the check short beside a folder of many files. The note
// says how many the folder held.
constexpr std::size_t kMostNames = 1000;
// A set-flag query is tried once at least, with a name no file of the folder needs to have.
constexpr const char* kStandInName = "CHECK-DB.ELF";

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using UniqueStatement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Compiles the first statement of the text. Null when that fails, and also when the text holds no
// statement, which SQLite accepts without an error; callers have to test the result.
UniqueStatement prepare(sqlite3* copy, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(copy, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return nullptr;
  }
  return UniqueStatement(raw);
}

// An identifier, or with a single quote a text literal.
std::string quoted(const std::string& text, char quote) {
  std::string sql(1, quote);
  // A quote inside the text is doubled, as SQL asks: the column a"b becomes "a""b" and stays one
  // identifier.
  for (const char c : text) sql += c == quote ? std::string(2, c) : std::string(1, c);
  return sql + quote;
}

std::string quotedName(const std::string& name) { return quoted(name, '"'); }

// Null values are left out. SQL that does not compile gives an empty list, and a step that fails
// ends the list with the values read so far.
std::vector<std::string> firstColumn(sqlite3* copy, const std::string& sql) {
  std::vector<std::string> values;
  const UniqueStatement statement = prepare(copy, sql);
  while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement.get(), 0);
    if (text != nullptr) values.emplace_back(reinterpret_cast<const char*>(text));
  }
  return values;
}

struct Failure {
  std::string message;
  int code = SQLITE_OK;
};

// Rows the statement returns are stepped over and dropped, since only the way it ends matters.
std::optional<Failure> runToEnd(sqlite3* copy, sqlite3_stmt* statement) {
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) result = sqlite3_step(statement);
  std::optional<Failure> failure;
  // Message and code are taken straight after the failing step, because they describe the
  // connection's latest call.
  if (result != SQLITE_DONE) {
    failure = Failure{database::hostText(sqlite3_errmsg(copy)), sqlite3_extended_errcode(copy)};
  }
  // SQLite refuses to bind a new value to a statement that has been stepped and not reset; the
  // next name depends on this.
  sqlite3_reset(statement);
  return failure;
}

// The trial's changes, taken back at its end; a failure that ended the transaction took
// them back already, and the trial goes on in a new one.
class TakenBack {
 public:
  explicit TakenBack(sqlite3* copy) : copy_(copy) { resume(); }
  TakenBack(const TakenBack&) = delete;
  TakenBack& operator=(const TakenBack&) = delete;
  ~TakenBack() {
    // Autocommit is zero while a transaction is open, so ROLLBACK is sent only when there is one
    // to end.
    if (sqlite3_get_autocommit(copy_) == 0)
      sqlite3_exec(copy_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // Does nothing while the transaction is still open. An ordinary constraint failure undoes its
  // own statement only, whereas RAISE(ROLLBACK) in a trigger ends the transaction, and a new one
  // is begun.
  void resume() {
    if (sqlite3_get_autocommit(copy_) != 0) sqlite3_exec(copy_, "BEGIN", nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* copy_;
};

// The query's text, as the engine looks it up; none without one.
std::optional<std::string> storedQueryText(sqlite3* copy, const char* name) {
  // No table StoredQuery, no row of the name and a null Sql all give the same empty result.
  const UniqueStatement lookUp = prepare(copy, "SELECT Sql FROM StoredQuery WHERE Name = ?1");
  if (!lookUp) return std::nullopt;
  const std::string engineName = database::engineText(name);
  sqlite3_bind_text(lookUp.get(), 1, engineName.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(lookUp.get()) != SQLITE_ROW) return std::nullopt;
  const auto* sql = sqlite3_column_text(lookUp.get(), 0);
  if (sql == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(sql));
}

UniqueStatement storedQuery(sqlite3* copy, const char* name) {
  const std::optional<std::string> sql = storedQueryText(copy, name);
  return sql ? prepare(copy, *sql) : nullptr;
}

// Each kind of failure has its own remedy.
std::string failureText(const Failure& failure) {
  if (failure.code == SQLITE_CONSTRAINT_TRIGGER) {
    return "a trigger raises \"" + failure.message + "\"";
  }
  return failure.message;
}

const char* remedy(const Failure& failure) {
  if (failure.code == SQLITE_CONSTRAINT_TRIGGER) {
    return "mend or drop the trigger that refuses the update's change, or the query, so that "
           "the change passes";
  }
  // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_NOTNULL is 1299, and
  // 1299 & 0xFF is 19, SQLITE_CONSTRAINT. The trigger code has the same low byte, so it must be
  // tested first.
  if ((failure.code & 0xFF) == SQLITE_CONSTRAINT) {
    return "make the query set only values that the table's constraints accept";
  }
  return "mend the query, or what it calls, so that it runs to its end";
}

void report(const char* query, int family, const std::string& when, const Failure& failure,
            Findings& findings) {
  findings.error(storedQueryPlace(family, query),
                 "fails " + when + " (tried on a private copy): " + failureText(failure),
                 remedy(failure));
}

}  // namespace

bool holdsQuery(sqlite3* copy, const char* name) { return storedQueryText(copy, name).has_value(); }

TrialNames trialNames(sqlite3* copy) {
  // The set drops names that several columns share and keeps the rest sorted, so the names cut off
  // at the limit do not depend on the order of the tables.
  std::set<std::string> held;
  // The underscore is escaped because LIKE would let it match any character, and a table named
  // sqliteData would be left out with SQLite's own.
  for (const std::string& table :
       firstColumn(copy,
                   "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                   "'sqlite!_%' ESCAPE '!' AND name <> 'StoredQuery' COLLATE NOCASE")) {
    const std::string from = " FROM " + quotedName(table);
    for (const std::string& column :
         firstColumn(copy, "SELECT name FROM pragma_table_info(" + quoted(table, '\'') + ")")) {
      const std::string value = quotedName(column);
      for (std::string& name :
           firstColumn(copy, "SELECT DISTINCT upper(" + value + ")" + from + " WHERE typeof(" +
                                 value + ") = 'text' AND " + value + " LIKE '%.elf'")) {
        held.insert(database::hostText(name));
      }
    }
  }
  TrialNames trial;
  trial.held = held.size();
  for (const std::string& name : held) {
    if (trial.names.size() == kMostNames) break;
    trial.names.push_back(name);
  }
  if (trial.names.empty()) trial.names.emplace_back(kStandInName);
  return trial;
}

void tryUpdate(sqlite3* copy, int family, const UpdateQueries& queries, const TrialNames& names,
               Findings& findings) {
  // Declared ahead of the statements, so the rollback comes after they are finalized, on the early
  // return too.
  TakenBack trial(copy);
  bool failed = false;
  if (queries.clearAll != nullptr) {
    if (const UniqueStatement clearAll = storedQuery(copy, queries.clearAll)) {
      if (const auto failure = runToEnd(copy, clearAll.get())) {
        report(queries.clearAll, family, "when update-algs --clear runs it", *failure, findings);
        // The set-flag query is still tried after this, so one run can report both queries.
        failed = true;
        trial.resume();
      }
    }
  }
  std::size_t tried = 0;
  if (queries.setFlag != nullptr) {
    if (const UniqueStatement setFlag = storedQuery(copy, queries.setFlag)) {
      for (const std::string& name : names.names) {
        const std::string value = database::engineText(name);
        // SQLITE_TRANSIENT makes SQLite copy the text, as value lives for one pass of the loop
        // only.
        sqlite3_bind_text(setFlag.get(), 1, value.c_str(), -1, SQLITE_TRANSIENT);
        if (const auto failure = runToEnd(copy, setFlag.get())) {
          report(queries.setFlag, family, "when update-algs sets the flag of \"" + name + "\"",
                 *failure, findings);
          failed = true;
          // The first name that fails ends the loop, so this query adds at most one error.
          break;
        }
        ++tried;
      }
    }
  }
  if (failed || queries.clearAll == nullptr || queries.setFlag == nullptr) return;
  const std::string held = " file names ending in .elf that the database holds";
  // When every run succeeds, 12 held names read "the 12", 1500 read "the first 1000 of the 1500",
  // and none is told as a name the database does not hold.
  std::string with = "the " + std::to_string(tried) + held;
  if (names.held == 0) with = "a name the database does not hold";
  if (names.held > tried) {
    with = "the first " + std::to_string(tried) + " of the " + std::to_string(names.held) + held;
  }
  findings.note("family " + std::to_string(family),
                "update-algs --clear, tried on a private copy, succeeds with " + with);
}

}  // namespace vantrel::inspect
