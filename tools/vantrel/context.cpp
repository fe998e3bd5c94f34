#include "context.h"

#include <iostream>

#include "dialogs.h"
#include "file_names.h"

namespace vantrel::tool {

void Context::finish(Report& report, int exitStatus) { finish(report, exitStatus, {}); }

void Context::fail(Report& report, const std::string& message, int exitStatus) {
  std::cerr << message << '\n';
  finish(report, exitStatus, message);
}

void Context::finish(Report& report, int exitStatus, const std::string& cause) {
  const std::string boxes = takeMessageBoxTexts();
  if (json) {
    // The library's own words first: its error buffer, else its boxes, else the tool's.
    if (!boxes.empty()) report.add(report.has("error") ? "messageBox" : "error", boxes);
    if (!cause.empty()) report.add(report.has("error") ? "cause" : "error", cause);
  }
  report.print(json);
  status = exitStatus;
}

void Context::finishNeeding(Report& report, int exitStatus, const std::string& path,
                            bool folder) {
  if (exitStatus != kSuccess) {
    if (const std::optional<std::string> why = whyUnopenable(path, folder)) {
      fail(report, "cannot open " + libraryText(path) + ": " + *why, kCannotOpen);
      return;
    }
  }
  finish(report, exitStatus);
}

std::optional<std::string> Context::libraryPath(Report& report, const std::string& argument) {
  std::optional<std::string> path = tool::libraryPath(argument);
  if (!path) {
    fail(report,
         "cannot give the name " + libraryText(argument) +
             " to the library: the system code page cannot hold it, and it has no short name",
         kCannotOpen);
  }
  return path;
}

void addFamilyOption(CLI::App& command, int& family) {
  command.add_option("--family", family, "Equipment family: 0, 1 or 2")
      ->required()
      ->type_name("N")
      ->check(CLI::Range(VANTREL_FAMILY_HX, VANTREL_FAMILY_WQ).description(""));
}

}  // namespace vantrel::tool
