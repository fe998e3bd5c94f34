#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "context.h"
#include "database_answers.h"
#include "example_database.h"
#include "file_names.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

namespace fs = std::filesystem;

// The demo's folder: a temporary one, removed with everything in it, or the one asked for,
// which stays.
class DemoFolder {
 public:
  explicit DemoFolder(const std::optional<std::string>& keep)
      : path_(keep ? nativePath(*keep)
                   : fs::temp_directory_path() /
                         ("vantrel-demo-" + std::to_string(std::random_device()()))),
        kept_(keep.has_value()) {
    if (kept_ && fs::exists(path_) && !fs::is_empty(path_)) {
      throw std::runtime_error(libraryText(*keep) + " is not empty");
    }
    fs::create_directories(path_ / "algorithms");
  }
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
  ~DemoFolder() {
    std::error_code ignored;
    if (!kept_) fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }
  [[nodiscard]] bool kept() const { return kept_; }

 private:
  fs::path path_;
  bool kept_;
};

// The library's name for a path the tool made.
std::string forLibrary(const fs::path& path) {
  const std::u8string name = path.u8string();
  const std::string utf8(name.begin(), name.end());
  return libraryPath(utf8).value_or(libraryText(utf8));
}

void demo(Context& context, const std::optional<std::string>& keep) {
  const DemoFolder folder(keep);
  writeExampleDatabase(folder.path() / "schema.db");
  for (const std::string& name : exampleAlgorithmFiles()) {
    std::ofstream(folder.path() / "algorithms" / name) << "algorithm image\n";
  }
  const std::string db = forLibrary(folder.path() / "schema.db");
  const std::string algorithms = forLibrary(folder.path() / "algorithms");
  if (!context.json) {
    std::printf("The example schema database and a folder of %zu algorithm files, in %s\n\n",
                exampleAlgorithmFiles().size(),
                folder.kept() ? forLibrary(folder.path()).c_str() : "a temporary folder");
  }

  const SchemaVersions versions = readSchemaVersions(db, true);
  int status = statusOf(versions.result);
  if (context.json) {
    Report report("demo");
    report.add("step", std::string("db-version")).add("result", versions.result);
    report.add("major", versions.major).add("minor", versions.minor);
    report.add("buildVersion", versions.buildVersion)
        .add("buildType", versions.buildType.value_or(""));
    report.add("minHostMajor", versions.minHostMajor).add("minHostMinor", versions.minHostMinor);
    report.print(true);
  } else {
    std::printf("Schema version %d.%d, build %d (%s), needs host %d.%d  [result %d]\n",
                versions.major, versions.minor, versions.buildVersion,
                versions.buildType.value_or("").c_str(), versions.minHostMajor,
                versions.minHostMinor, versions.result);
  }

  for (int family = VANTREL_FAMILY_HX; family <= VANTREL_FAMILY_WQ; ++family) {
    const int updated =
        UpdateDbForInstalledAlgs(db.c_str(), algorithms.c_str(), family, 1, nullptr);
    const MinSysVer looked = readMinSysVer(db, family);
    if (updated != VANTREL_OK || looked.result != VANTREL_OK) status = kLibraryFailure;
    if (context.json) {
      Report report("demo");
      report.add("step", std::string("update-algs")).add("family", family).add("result", updated);
      report.print(true);
      Report lookup("demo");
      lookup.add("step", std::string("min-sys-ver")).add("family", family);
      lookup.add("result", looked.result).add("minSysVer", looked.text);
      lookup.print(true);
    } else {
      std::printf(
          "Family %d: installed flags updated [result %d]; minimum system version %s "
          "[result %d]\n",
          family, updated, looked.text.c_str(), looked.result);
    }
  }

  Report done("demo");
  done.add("step", std::string("folder")).add("kept", folder.kept());
  if (folder.kept()) done.add("folder", forLibrary(folder.path()));
  if (context.json) {
    context.finish(done, status);
  } else {
    std::printf(folder.kept() ? "\nThe folder stays: %s\n" : "\nThe temporary folder is removed.\n",
                forLibrary(folder.path()).c_str());
    context.status = status;
  }
}

}  // namespace

void addDemoCommand(CLI::App& app, Context& context) {
  auto keep = std::make_shared<std::string>();
  auto* command = app.add_subcommand(
      "demo",
      "Make the example database and a folder of algorithm files, and show what the library "
      "answers for them");
  auto* keepOption = command->add_option(
      "--keep", *keep,
      "Make them in this folder (new or empty) and keep it; without it they are made in a "
      "temporary folder, removed at the end");
  keepOption->type_name("DIR");
  command->footer(exitStatusHelp({kSuccess, kUsage, kLibraryFailure, kToolFailure, kException}));
  command->callback([&context, keep, keepOption] {
    Report report("demo");
    try {
      demo(context, keepOption->count() > 0 ? std::optional<std::string>(*keep) : std::nullopt);
    } catch (const std::exception& failure) {
      context.fail(report, std::string("demo: ") + failure.what());
    }
  });
}

}  // namespace vantrel::tool
