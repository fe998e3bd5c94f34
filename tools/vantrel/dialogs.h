#pragma once

#include <CLI/CLI.hpp>

#include "context.h"

namespace vantrel::tool {

// The library's message boxes go to standard error as "title: text". On Windows the real
// boxes show unless --no-dialogs is given.
void addDialogOption(CLI::App& app, Context& context);

}  // namespace vantrel::tool

#ifdef _WIN32
namespace vantrel::tool {
// Replaces the library's import of MessageBoxA by a writer to standard error.
void routeMessageBoxesToStandardError();
}  // namespace vantrel::tool
#endif
