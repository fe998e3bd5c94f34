// vantrel: every service of the library from the command line, for scripts and support staff.
#include <CLI/CLI.hpp>
#include <iostream>

#include "context.h"
#include "dialogs.h"
#include "library_exceptions.h"

// Only memory exhaustion while the parser is built can escape, and it ends the run anyway.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  using namespace vantrel::tool;
  exitOnLibraryExceptions();
  Context context;
  CLI::App app(
      "Services of the Vantrel library: schema database queries and updates, a "
      "check of a schema database, the database header check, the text scrambler, and file and "
      "host utilities.");
  app.footer(kExitStatusHelp);
  app.require_subcommand(1);
  // --json and --no-dialogs may stand after the subcommand too.
  app.fallthrough();
  app.add_flag("--json", context.json, "Print one JSON object per call instead of lines");
  addDialogOption(app, context);

  addDatabaseCommands(app, context);
  addCheckDbCommand(app, context);
  addScramblerCommands(app, context);
  addUtilityCommands(app, context);
  addDemoCommand(app, context);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    return app.exit(done);
  } catch (const CLI::ParseError& failure) {
    app.exit(failure);
    return kUsage;
  } catch (...) {
    std::cerr << kLibraryExceptionLine;
    return kException;
  }
  return context.status;
}
