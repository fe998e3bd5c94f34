#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "context.h"

namespace vantrel::tool {

// The command the arguments name: the first that is not an option; empty when none is.
std::string commandName(const std::vector<std::string>& arguments);

// Throws a usage error that names a command the tool does not have.
void rejectUnknownCommand(const CLI::App& app, const std::vector<std::string>& arguments);

// With --json among the arguments, the usage error as a JSON object on standard output too.
void reportUsageError(const std::vector<std::string>& arguments, const CLI::ParseError& failure);

// Says on standard error, and as JSON on standard output, that the library raised an
// exception.
void reportLibraryException(const Context& context);

}  // namespace vantrel::tool
