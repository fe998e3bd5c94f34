#pragma once

#include <CLI/CLI.hpp>

#include "exit_status.h"
#include "report.h"

namespace vantrel::tool {

// What every subcommand shares: the output form, and the status the run ends with.
struct Context {
  bool json = false;
  bool noDialogs = false;
  int status = kSuccess;

  // Prints the report and ends the run with the status.
  void finish(const Report& report, int exitStatus) {
    report.print(json);
    status = exitStatus;
  }
};

void addDatabaseCommands(CLI::App& app, Context& context);
void addScramblerCommands(CLI::App& app, Context& context);
void addUtilityCommands(CLI::App& app, Context& context);
void addDemoCommand(CLI::App& app, Context& context);

}  // namespace vantrel::tool
