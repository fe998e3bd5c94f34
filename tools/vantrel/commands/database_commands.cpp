#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "context.h"
#include "database/version_rules.h"
#include "database_answers.h"
#include "dialogs.h"
#include "example_database.h"
#include "file_names.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

const std::string kDatabaseStatuses =
    exitStatusHelp({kSuccess, kUsage, kCannotOpen, kLibraryFailure, kException});

struct DbVersionCommand {
  std::string db;
  bool build = false;
};

void dbVersion(Context& context, const DbVersionCommand& command) {
  Report report("db-version");
  const std::optional<std::string> db = context.libraryPath(report, command.db);
  if (!db) return;
  const SchemaVersions versions = readSchemaVersions(*db, command.build);
  report.add("result", versions.result).add("major", versions.major).add("minor", versions.minor);
  report.add("minHostMajor", versions.minHostMajor).add("minHostMinor", versions.minHostMinor);
  if (command.build) {
    report.add("buildVersion", versions.buildVersion);
    if (versions.buildType) report.add("buildType", *versions.buildType);
  }
  context.finishNeeding(report, statusOf(versions.result), command.db);
}

struct MinSysVerCommand {
  std::string db;
  int family = 0;
};

void minSysVer(Context& context, const MinSysVerCommand& command) {
  Report report("min-sys-ver");
  const std::optional<std::string> db = context.libraryPath(report, command.db);
  if (!db) return;
  const MinSysVer answer = readMinSysVer(*db, command.family);
  report.add("result", answer.result).add("family", command.family).add("minSysVer", answer.text);
  context.finishNeeding(report, statusOf(answer.result), command.db);
}

struct UpdateAlgsCommand {
  std::string db;
  std::string dir;
  int family = 0;
  bool clear = false;
};

// The entries the update flags: every one that "*.elf" matches, folders too.
long long countAlgorithmFiles(const std::string& dir) {
  long long count = 0;
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(nativePath(dir), failure)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".elf") ++count;
  }
  return count;
}

void updateAlgs(Context& context, const UpdateAlgsCommand& command) {
  Report report("update-algs");
  const std::optional<std::string> db = context.libraryPath(report, command.db);
  if (!db) return;
  const std::optional<std::string> dir = context.libraryPath(report, command.dir);
  if (!dir) return;
  const int result = UpdateDbForInstalledAlgs(db->c_str(), dir->c_str(), command.family,
                                              command.clear ? 1 : 0, nullptr);
  report.add("result", result).add("family", command.family);
  const bool dbFails = whyUnopenable(command.db).has_value();
  if (result != VANTREL_OK) {
    context.finishNeeding(report, kLibraryFailure, dbFails ? command.db : command.dir, !dbFails);
    return;
  }
  // The export answers 0 whether or not its version gate let it work; the gate's own
  // reading tells which. Its boxes were shown once already, by the update.
  SchemaVersions versions;
  {
    const MutedMessageBoxes muted;
    versions = readSchemaVersions(*db, false);
  }
  const bool ran = database::passesVersionGate(versions.major, versions.minor, command.family);
  report.add("updated", ran);
  if (ran) {
    report.add("cleared", command.clear).add("flagged", countAlgorithmFiles(command.dir));
  } else if (versions.result != VANTREL_OK) {
    report.add("skipped", std::string("the schema version could not be read"));
  } else {
    char skipped[160];
    (void)std::snprintf(skipped, sizeof skipped,
                        "the schema version %d.%d is below %.1f, the lowest at which the "
                        "family's update runs",
                        versions.major, versions.minor, database::versionGate(command.family));
    report.add("skipped", std::string(skipped));
  }
  context.finishNeeding(report, dbFails ? kLibraryFailure : kSuccess, command.db);
}

void isAccess2000(Context& context, const std::string& file) {
  Report report("is-access2000");
  const std::optional<std::string> path = context.libraryPath(report, file);
  if (!path) return;
  const int result = IsDbFormatAccess2000(path->c_str(), nullptr);
  const bool access2000 = result == VANTREL_FORMAT_ACCESS2000;
  report.add("result", result).add("access2000", access2000);
  context.finishNeeding(report, access2000 ? kSuccess : kNegative, file);
}

struct InitDbCommand {
  std::string path;
  bool force = false;
};

void initDb(Context& context, const InitDbCommand& command) {
  Report report("init-db");
  const std::filesystem::path target = nativePath(command.path);
  if (std::filesystem::exists(target) && !command.force) {
    report.add("path", libraryText(command.path));
    context.fail(report, libraryText(command.path) + " exists; use --force to replace it");
    return;
  }
  try {
    writeExampleDatabase(target);
  } catch (const std::runtime_error& failure) {
    report.add("path", libraryText(command.path));
    context.fail(report, "init-db " + libraryText(command.path) + ": " + failure.what());
    return;
  }
  // The name the library's exports will be given for it.
  report.add("path", tool::libraryPath(command.path).value_or(libraryText(command.path)));
  context.finish(report.add("created", true), kSuccess);
}

}  // namespace

void addDatabaseCommands(CLI::App& app, Context& context) {
  auto version = std::make_shared<DbVersionCommand>();
  auto* versionCommand = app.add_subcommand(
      "db-version", "Show the schema version and the minimum host version of a database");
  versionCommand->add_option("DB", version->db, "The schema database file")->required();
  versionCommand->add_flag("--build", version->build,
                           "Also show the build number and the whole build type");
  versionCommand->footer(kDatabaseStatuses);
  versionCommand->callback([&context, version] { dbVersion(context, *version); });

  auto minSys = std::make_shared<MinSysVerCommand>();
  auto* minSysCommand = app.add_subcommand(
      "min-sys-ver", "Show the minimum system version that a family's algorithms need");
  minSysCommand->add_option("DB", minSys->db, "The schema database file")->required();
  addFamilyOption(*minSysCommand, minSys->family);
  minSysCommand->footer(kDatabaseStatuses);
  minSysCommand->callback([&context, minSys] { minSysVer(context, *minSys); });

  auto update = std::make_shared<UpdateAlgsCommand>();
  auto* updateCommand = app.add_subcommand(
      "update-algs", "Flag in the database the algorithms whose *.elf files are in DIR");
  updateCommand->add_option("DB", update->db, "The schema database file")->required();
  updateCommand->add_option("DIR", update->dir, "The folder of algorithm files")->required();
  addFamilyOption(*updateCommand, update->family);
  updateCommand->add_flag("--clear", update->clear, "Clear every installed flag first");
  updateCommand->footer(
      "Below the version gate (schema version 1.1, for family 1 4.0) nothing changes: the "
      "report says so (updated: no, skipped: why). Otherwise it gives the number of entries "
      "flagged.\n" +
      kDatabaseStatuses);
  updateCommand->callback([&context, update] { updateAlgs(context, *update); });

  auto file = std::make_shared<std::string>();
  auto* accessCommand = app.add_subcommand(
      "is-access2000", "Tell from its header whether a database file is in the Access 2000 format");
  accessCommand->add_option("FILE", *file, "The database file")->required();
  accessCommand->footer(exitStatusHelp({kSuccess, kNegative, kUsage, kCannotOpen, kException},
                                       "not the Access 2000 format"));
  accessCommand->callback([&context, file] { isAccess2000(context, *file); });

  auto init = std::make_shared<InitDbCommand>();
  auto* initCommand = app.add_subcommand("init-db", "Write the example schema database");
  initCommand->add_option("PATH", init->path, "Where to write it")->required();
  initCommand->add_flag("--force", init->force, "Replace an existing file");
  initCommand->footer(exitStatusHelp({kSuccess, kUsage, kToolFailure}));
  initCommand->callback([&context, init] { initDb(context, *init); });
}

}  // namespace vantrel::tool
