#pragma once

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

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

  // Reports on standard error why the tool itself failed, and ends the run so.
  void fail(const std::string& message) {
    std::cerr << message << '\n';
    status = kToolFailure;
  }
};

void addDatabaseCommands(CLI::App& app, Context& context);
void addScramblerCommands(CLI::App& app, Context& context);
void addUtilityCommands(CLI::App& app, Context& context);
void addDemoCommand(CLI::App& app, Context& context);
void addCheckDbCommand(CLI::App& app, Context& context);

}  // namespace vantrel::tool
