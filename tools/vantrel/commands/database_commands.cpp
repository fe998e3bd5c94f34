/*
 * Registers the subcommands that read, update or create a schema database. For each of them, the
 * registration at the end binds options to an argument holder, and the parser fills that holder
 * before it runs the matching callback. The callbacks pass the arguments to a library export, or
 * for init-db to the tool's own writer, collect the answer in a Report and end through Context,
 * which sets the exit status. The raw result code of an export goes into the report on failure
 * too, so a script can see more than the exit status tells.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_type_room.h"
#include "context.h"
#include "example_database.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

// The library learns this size through sizeof text, so a change here reaches both the array and
// the call.
constexpr unsigned kMinSysVerRoom = 256;

struct DbVersionCommand {
  std::string db;
  bool build = false;
};

void dbVersion(Context& context, const DbVersionCommand& command) {
  int major = 0;
  int minor = 0;
  int minHostMajor = 0;
  int minHostMinor = 0;
  int buildVersion = 0;
  // The V2 export takes no size for this buffer, so the room must be sufficient before the call.
  // The zeros make it read as empty text if nothing is written.
  std::vector<char> buildType(kBuildTypeRoom, '\0');
  // Both exports fill the same variables, but the build number and type come from V2 alone. The
  // variables start at zero, so a call that leaves them unwritten is reported as version 0.0.
  const int result =
      command.build ? GetDbVersionNumbersV2(command.db.c_str(), &major, &minor, &buildVersion,
                                            buildType.data(), &minHostMajor, &minHostMinor, nullptr)
                    : GetDbVersionNumbers(command.db.c_str(), &major, &minor, &minHostMajor,
                                          &minHostMinor, nullptr);
  Report report("db-version");
  report.add("result", result).add("major", major).add("minor", minor);
  report.add("minHostMajor", minHostMajor).add("minHostMinor", minHostMinor);
  if (command.build) {
    report.add("buildVersion", buildVersion).add("buildType", std::string(buildType.data()));
  }
  context.finish(report, statusOf(result));
}

struct MinSysVerCommand {
  std::string db;
  int family = 0;
};

void minSysVer(Context& context, const MinSysVerCommand& command) {
  // Zero-filled, so that the text added to the report below is empty rather than garbage when the
  // call writes nothing.
  char text[kMinSysVerRoom] = {};
  const int result =
      GetAlgMinSysVer(command.db.c_str(), text, sizeof text, command.family, nullptr);
  Report report("min-sys-ver");
  report.add("result", result).add("family", command.family).add("minSysVer", std::string(text));
  context.finish(report, statusOf(result));
}

struct UpdateAlgsCommand {
  std::string db;
  std::string dir;
  int family = 0;
  bool clear = false;
};

void updateAlgs(Context& context, const UpdateAlgsCommand& command) {
  const int result = UpdateDbForInstalledAlgs(command.db.c_str(), command.dir.c_str(),
                                              command.family, command.clear ? 1 : 0, nullptr);
  Report report("update-algs");
  // The cleared field repeats what was asked for, also when the call failed; the result field
  // tells whether it worked.
  report.add("result", result).add("family", command.family).add("cleared", command.clear);
  context.finish(report, statusOf(result));
}

void isAccess2000(Context& context, const std::string& file) {
  const int result = IsDbFormatAccess2000(file.c_str(), nullptr);
  Report report("is-access2000");
  // The answer is a yes or no, so statusOf does not fit: the one matching code ends with kSuccess
  // and every other code with kNegative. The result field keeps the codes apart.
  const bool access2000 = result == VANTREL_FORMAT_ACCESS2000;
  report.add("result", result).add("access2000", access2000);
  context.finish(report, access2000 ? kSuccess : kNegative);
}

struct InitDbCommand {
  std::string path;
  bool force = false;
};

void initDb(Context& context, const InitDbCommand& command) {
  Report report("init-db");
  report.add("path", command.path);
  if (std::filesystem::exists(command.path) && !command.force) {
    context.fail(command.path + " exists; use --force to replace it");
    return;
  }
  try {
    // A failed rename is caught below as well, because std::filesystem::filesystem_error derives
    // from std::runtime_error. The report is printed after success alone; a failure writes just
    // its message to standard error.
    writeExampleDatabase(command.path);
  } catch (const std::runtime_error& failure) {
    context.fail(failure.what());
    return;
  }
  context.finish(report.add("created", true), kSuccess);
}

}  // namespace

void addDatabaseCommands(CLI::App& app, Context& context) {
  // The callback runs during app.parse, after this function has returned. Its copy of the shared
  // pointer keeps the fields alive that the options write to; a local struct would be gone by
  // then. The context is held by reference and must outlive the parse.
  auto version = std::make_shared<DbVersionCommand>();
  auto* versionCommand = app.add_subcommand(
      "db-version", "Show the schema version and the minimum host version of a database");
  versionCommand->add_option("DB", version->db, "The schema database file")->required();
  versionCommand->add_flag("--build", version->build, "Also show the build number and type");
  // For "db-version a.db --build" the parser sets db to "a.db" and build to true, so this call
  // takes the V2 branch.
  versionCommand->callback([&context, version] { dbVersion(context, *version); });

  auto minSys = std::make_shared<MinSysVerCommand>();
  auto* minSysCommand = app.add_subcommand(
      "min-sys-ver", "Show the minimum system version that a family's algorithms need");
  minSysCommand->add_option("DB", minSys->db, "The schema database file")->required();
  minSysCommand->add_option("--family", minSys->family, "Equipment family: 0, 1 or 2")->required();
  minSysCommand->callback([&context, minSys] { minSysVer(context, *minSys); });

  auto update = std::make_shared<UpdateAlgsCommand>();
  auto* updateCommand = app.add_subcommand(
      "update-algs", "Flag in the database the algorithms whose *.elf files are in DIR");
  updateCommand->add_option("DB", update->db, "The schema database file")->required();
  updateCommand->add_option("DIR", update->dir, "The folder of algorithm files")->required();
  updateCommand->add_option("--family", update->family, "Equipment family: 0, 1 or 2")->required();
  updateCommand->add_flag("--clear", update->clear, "Clear every installed flag first");
  updateCommand->callback([&context, update] { updateAlgs(context, *update); });

  auto file = std::make_shared<std::string>();
  auto* accessCommand = app.add_subcommand(
      "is-access2000", "Tell from its header whether a database file is in the Access 2000 format");
  accessCommand->add_option("FILE", *file, "The database file")->required();
  accessCommand->callback([&context, file] { isAccess2000(context, *file); });

  auto init = std::make_shared<InitDbCommand>();
  auto* initCommand = app.add_subcommand("init-db", "Write the example schema database");
  initCommand->add_option("PATH", init->path, "Where to write it")->required();
  initCommand->add_flag("--force", init->force, "Replace an existing file");
  initCommand->callback([&context, init] { initDb(context, *init); });
}

}  // namespace vantrel::tool
