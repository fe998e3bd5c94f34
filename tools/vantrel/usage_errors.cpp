#include "usage_errors.h"

#include <algorithm>
#include <iostream>

namespace vantrel::tool {

std::string commandName(const std::vector<std::string>& arguments) {
  const auto command = std::find_if(arguments.begin() + (arguments.empty() ? 0 : 1),
                                    arguments.end(),
                                    [](const std::string& argument) {
                                      return !argument.empty() && argument.front() != '-';
                                    });
  return command == arguments.end() ? std::string() : *command;
}

void rejectUnknownCommand(const CLI::App& app, const std::vector<std::string>& arguments) {
  const std::string name = commandName(arguments);
  const auto commands = app.get_subcommands([&name](const CLI::App* command) {
    return command->check_name(name);
  });
  if (name.empty() || !commands.empty()) return;
  throw CLI::ParseError("Unknown command: " + name + "; vantrel --help lists the commands",
                        CLI::ExitCodes::ExtrasError);
}

void reportUsageError(const std::vector<std::string>& arguments, const CLI::ParseError& failure) {
  if (std::find(arguments.begin(), arguments.end(), "--json") == arguments.end()) return;
  Report report(commandName(arguments));
  report.add("error", std::string(failure.what()));
  report.print(true);
}

void reportLibraryException(const Context& context) {
  std::cout.flush();
  std::cerr << kLibraryExceptionLine << '\n';
  if (!context.json) return;
  Report report(context.command);
  report.add("error", std::string(kLibraryExceptionLine));
  report.print(true);
  std::cout.flush();
}

}  // namespace vantrel::tool
