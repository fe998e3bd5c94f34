#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context.h"
#include "file_names.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

constexpr int kErrorBufferSize = 1024;

struct FindCommand {
  std::string marker;
  std::string file;
  bool whole = false;
  int size = 4096;
};

void find(Context& context, const FindCommand& command) {
  Report report("find");
  const std::optional<std::string> file = context.libraryPath(report, command.file);
  if (!file) return;
  std::vector<char> output(static_cast<std::size_t>(command.size), '\0');
  std::vector<char> error(kErrorBufferSize, '\0');
  const int result =
      SubStringFind(libraryText(command.marker).c_str(), file->c_str(), output.data(),
                    command.size, error.data(), kErrorBufferSize, command.whole ? 1 : 0);
  report.add("result", result);
  if (result == VANTREL_FIND_FOUND) {
    report.add("found", std::string(output.data()));
  } else {
    report.add("error", std::string(error.data()));
  }
  const int status = result == VANTREL_FIND_FOUND         ? kSuccess
                     : result == VANTREL_FIND_NOT_FOUND   ? kNegative
                     : result == VANTREL_FIND_CANNOT_OPEN ? kCannotOpen
                                                          : kLibraryFailure;
  context.finish(report, status);
}

struct FileDateCommand {
  std::string file;
  int which = VANTREL_TIME_MODIFIED;
};

void fileDate(Context& context, const FileDateCommand& command) {
  Report report("file-date");
  const std::optional<std::string> file = context.libraryPath(report, command.file);
  if (!file) return;
  char date[16] = {};
  const int result = GetFileInfoExt(file->c_str(), command.which, date, sizeof date);
  report.add("result", result);
  if (result == VANTREL_OK) report.add("date", std::string(date));
  context.finishNeeding(report, statusOf(result), command.file);
}

void osVersion(Context& context) {
  int code = 0;
  int major = 0;
  int minor = 0;
  const int result = GetOSVersion(&code, &major, &minor);
  Report report("os-version");
  // The system code is reported whatever the result, while the version numbers appear on success
  // alone.
  report.add("result", result).add("osCode", code);
  if (result == VANTREL_OK) report.add("major", major).add("minor", minor);
  context.finish(report, statusOf(result));
}

void unregister(Context& context, const std::string& argument) {
  Report report("unregister");
  const std::optional<std::string> module = context.libraryPath(report, argument);
  if (!module) return;
  std::vector<char> error(kErrorBufferSize, '\0');
  const int result = UnregisterInprocServer(module->c_str(), error.data(), kErrorBufferSize);
  char code[16];
  (void)std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  report.add("result", result).add("hresult", std::string(code));
  if (result != VANTREL_S_OK) report.add("error", std::string(error.data()));
  context.finishNeeding(report, statusOf(result), argument);
}

}  // namespace

void addUtilityCommands(CLI::App& app, Context& context) {
  auto findArgs = std::make_shared<FindCommand>();
  auto* findCommand = app.add_subcommand(
      "find",
      "Find the first occurrence of a marker in a file and show it, or with --whole "
      "the whole zero-terminated text that begins with it");
  findCommand->add_option("MARKER", findArgs->marker, "The text to look for")->required();
  findCommand->add_option("FILE", findArgs->file, "The file to search")->required();
  findCommand->add_flag("--whole", findArgs->whole,
                        "Give the whole zero-terminated text that begins with the marker");
  findCommand
      ->add_option("--size", findArgs->size,
                   "Size of the output buffer in bytes, 1 to 1073741824 (default 4096); a "
                   "whole text longer than it fails with result -3")
      ->type_name("BYTES")
      ->check(CLI::Range(1, 1 << 30).description(""));
  findCommand->footer(exitStatusHelp({kSuccess, kNegative, kUsage, kCannotOpen, kLibraryFailure},
                                     "the marker was not found"));
  findCommand->callback([&context, findArgs] { find(context, *findArgs); });

  auto dateArgs = std::make_shared<FileDateCommand>();
  auto* dateCommand =
      app.add_subcommand("file-date", "Show the UTC date of one of a file's time stamps");
  dateCommand->add_option("FILE", dateArgs->file, "The file")->required();
  const std::map<std::string, int> stamps{{"created", VANTREL_TIME_CREATED},
                                          {"modified", VANTREL_TIME_MODIFIED},
                                          {"accessed", VANTREL_TIME_ACCESSED}};
  dateCommand->add_option("--which", dateArgs->which, "The time stamp: created, modified or accessed")
      ->required()
      ->type_name("STAMP")
      ->transform(CLI::CheckedTransformer(stamps, CLI::ignore_case).description(""));
  dateCommand->footer(exitStatusHelp({kSuccess, kUsage, kCannotOpen, kLibraryFailure}));
  dateCommand->callback([&context, dateArgs] { fileDate(context, *dateArgs); });

  app.add_subcommand("os-version", "Classify the running system's version")
      ->footer(exitStatusHelp({kSuccess, kUsage, kLibraryFailure}))
      ->callback([&context] { osVersion(context); });

  auto module = std::make_shared<std::string>();
  auto* unregisterCommand = app.add_subcommand(
      "unregister", "Unregister an in-process server by calling its DllUnregisterServer");
  unregisterCommand->add_option("MODULE", *module, "The server's module file")->required();
  unregisterCommand->footer(exitStatusHelp({kSuccess, kUsage, kCannotOpen, kLibraryFailure}));
  unregisterCommand->callback([&context, module] { unregister(context, *module); });
}

}  // namespace vantrel::tool
