// vantrel: every service of the library from the command line, for scripts and support staff.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "context.h"
#include "dialogs.h"
#include "file_names.h"
#include "library_exceptions.h"
#include "usage_errors.h"

#ifndef VANTREL_VERSION
#error "VANTREL_VERSION names the project's version"
#endif

// Only memory exhaustion while the parser is built can escape, and it ends the run anyway.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  using namespace vantrel::tool;
  Context context;
  exitOnLibraryExceptions(context);
  CLI::App app(
      "Services of the Vantrel library: schema database queries and updates, a "
      "check of a schema database, the database header check, the text scrambler, and file and "
      "host utilities.");
  app.require_subcommand(1);
  // A path may begin with a slash on Windows too: options begin with dashes only.
  app.allow_windows_style_options(false);
  // --json and --no-dialogs may stand after the subcommand too.
  app.fallthrough();
  app.add_flag("--json", context.json,
               "Print JSON objects, one a line, instead of lines of text, for failures too");
  addDialogOption(app, context);
  app.set_version_flag("-V,--version", VANTREL_VERSION, "Print the version and exit");

  addDatabaseCommands(app, context);
  addCheckDbCommand(app, context);
  addScramblerCommands(app, context);
  addUtilityCommands(app, context);
  addDemoCommand(app, context);
  // After the commands, which would take it over as their own.
  app.footer(toolExitStatusHelp());

  keepOutputBytes();
  const std::vector<std::string> arguments = commandLineArguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  try {
    context.command = commandName(arguments);
    rejectUnknownCommand(app, arguments);
    app.parse(static_cast<int>(pointers.size()), pointers.data());
  } catch (const CLI::Success& done) {
    return app.exit(done);
  } catch (const CLI::ParseError& failure) {
    app.exit(failure);
    reportUsageError(arguments, failure);
    return kUsage;
  } catch (...) {
    reportLibraryException(context);
    return kException;
  }
  return context.status;
}
