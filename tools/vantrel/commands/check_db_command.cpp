#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context.h"
#include "inspect/check_database.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

constexpr const char* kChecks =
    "Checks, through the engine the library uses (on Windows a Jet file goes through DAO, as\n"
    "the exports open it), without writing a byte of the file or its journal or log:\n"
    "  - the file opens read-only as an SQLite database, or on Windows a Jet database; an\n"
    "    SQLite file is checked on a private copy in memory (one in write-ahead-log mode\n"
    "    read from copies of it and its log, as a reader of the file would write both);\n"
    "  - a journal that an interrupted commit left beside an SQLite file (a hot journal): the\n"
    "    host's next database call rolls it back, and the copy has it rolled back already;\n"
    "  - that update-algs may write the file and make its journal or lock file in its folder;\n"
    "  - the version queries can read the table Schema; its rows DB_VERSION and\n"
    "    MIN_KVWIN_VERSION are there once each (of several, the last one read wins: a\n"
    "    warning), with integers for MajorVersion and MinorVersion; where DB_VERSION's\n"
    "    MajorVersion is 8 or more and its MinorVersion 129 or more, it carries a\n"
    "    BuildVersion (an integer) and a BuildType, and the room the host must give for the\n"
    "    longest BuildType (a warning above the 255 characters of a Jet text field);\n"
    "  - per family, whether update-algs runs at the schema version read (its version gate);\n"
    "  - per family, that its three stored queries open and prepare: the highest-version\n"
    "    query is a row source without parameters with a field MinSysVer (and what\n"
    "    min-sys-ver gives now); the clear-all query takes no parameter and changes rows,\n"
    "    not the schema; the set-flag query takes exactly one parameter and changes rows;\n"
    "  - that no stored query reaches outside the database (ATTACH or DETACH, a\n"
    "    pass-through query) or holds a second statement;\n"
    "  - per family whose gate is passed, on the copy of an SQLite file: update-algs --clear\n"
    "    itself, the clear-all query and then the set-flag query for each file name ending\n"
    "    in .elf that the database holds (up to 1000), so that a trigger, a constraint or an\n"
    "    error at run time is found with the engine's text.\n"
    "Each finding is one line: 'error:', 'warning:' or 'note:', where, what, and what to do\n"
    "about it; with --json one JSON object per finding.";

struct CheckDbCommand {
  std::string db;
  std::vector<int> families;
};

void printLine(const inspect::Finding& finding) {
  std::cout << inspect::severityName(finding.severity) << ": " << finding.where << ": "
            << finding.what;
  // The text form leaves out an empty fix, while the JSON form keeps the field.
  if (!finding.fix.empty()) std::cout << "; fix: " << finding.fix;
  std::cout << '\n';
}

void checkDb(Context& context, const CheckDbCommand& command) {
  std::vector<int> families =
      command.families.empty()
          ? std::vector<int>{VANTREL_FAMILY_HX, VANTREL_FAMILY_MZ, VANTREL_FAMILY_WQ}
          : command.families;
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  Report failure("check-db");
  const std::optional<std::string> db = context.libraryPath(failure, command.db);
  if (!db) return;
  const inspect::DatabaseCheck check = inspect::checkDatabase(*db, families);
  const inspect::Findings& findings = check.findings;
  for (const inspect::Finding& finding : findings.all()) {
    if (context.json) {
      Report report("check-db");
      report.add("severity", inspect::severityName(finding.severity))
          .add("where", finding.where)
          .add("what", finding.what)
          .add("fix", finding.fix);
      report.print(true);
    } else {
      printLine(finding);
    }
  }
  const int errors = findings.count(inspect::Severity::Error);
  const int warnings = findings.count(inspect::Severity::Warning);
  if (!context.json) {
    std::cout << errors << (errors == 1 ? " error, " : " errors, ") << warnings
              << (warnings == 1 ? " warning\n" : " warnings\n");
  }
  if (!check.opened) {
    context.status = kCannotOpen;
  } else {
    context.status = errors == 0 ? kSuccess : kNegative;
  }
}

}  // namespace

void addCheckDbCommand(CLI::App& app, Context& context) {
  auto check = std::make_shared<CheckDbCommand>();
  auto* command = app.add_subcommand(
      "check-db", "Tell what is wrong with a schema database before the host finds out");
  command->add_option("DB", check->db, "The schema database file")->required();
  command->add_option("--family", check->families, "Check only these families: 0, 1 or 2")
      ->type_name("N")
      ->check(CLI::Range(VANTREL_FAMILY_HX, VANTREL_FAMILY_WQ).description(""));
  command->footer(std::string(kChecks) + "\n" +
                  exitStatusHelp({kSuccess, kNegative, kUsage, kCannotOpen}, "errors found"));
  command->callback([&context, check] { checkDb(context, *check); });
}

}  // namespace vantrel::tool
