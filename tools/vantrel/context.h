#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "exit_status.h"
#include "report.h"

namespace vantrel::tool {

// What every subcommand shares: the output form, and the status the run ends with.
struct Context {
  std::string command;  // the command the arguments name
  bool json = false;
  bool noDialogs = false;
  int status = kSuccess;

  // Prints the report and ends the run with the status. As JSON a failure's text is the
  // member error: the library's own where it gave one (its error buffer, else its message
  // boxes); beside it the boxes as messageBox, and the tool's finding as cause.
  void finish(Report& report, int exitStatus);

  // Ends the run with the status for a failure that the tool found: the message goes to
  // standard error, and as JSON into the report.
  void fail(Report& report, const std::string& message, int exitStatus = kToolFailure);

  // As finish, but a failure ends with kCannotOpen where the file (or the folder) that the
  // command needs cannot be opened, and says why.
  void finishNeeding(Report& report, int exitStatus, const std::string& path,
                     bool folder = false);

  // The path argument as the library takes it; fails the run with kCannotOpen when the
  // library cannot be given its name (Windows: a name the code page cannot hold, of a file
  // without a short name).
  std::optional<std::string> libraryPath(Report& report, const std::string& argument);

 private:
  void finish(Report& report, int exitStatus, const std::string& cause);
};

// The --family option of a command that takes one family.
void addFamilyOption(CLI::App& command, int& family);

void addDatabaseCommands(CLI::App& app, Context& context);
void addScramblerCommands(CLI::App& app, Context& context);
void addUtilityCommands(CLI::App& app, Context& context);
void addDemoCommand(CLI::App& app, Context& context);
void addCheckDbCommand(CLI::App& app, Context& context);

}  // namespace vantrel::tool
