/*
 * Runs the library against a throwaway example and prints the answers as free text. A folder
 * object creates the temporary directory and deletes it on the way out; between the two, the
 * example database and placeholder algorithm files are written, the version is read, and each
 * family is updated and queried.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_type_room.h"
#include "context.h"
#include "example_database.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

namespace fs = std::filesystem;

// A temporary folder of the demo's own, removed with everything in it.
class DemoFolder {
 public:
  // The random number in the name keeps runs apart. Creating the inner folder creates the outer
  // one too.
  DemoFolder()
      : path_(fs::temp_directory_path() /
              ("vantrel-demo-" + std::to_string(std::random_device()()))) {
    fs::create_directories(path_ / "algorithms");
  }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // folder under the other.
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
  ~DemoFolder() {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void demo(Context& context) {
  const DemoFolder folder;
  const std::string db = (folder.path() / "schema.db").string();
  const std::string algorithms = (folder.path() / "algorithms").string();
  writeExampleDatabase(db);
  for (const std::string& name : exampleAlgorithmFiles()) {
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // library looks at the folder.
    std::ofstream(folder.path() / "algorithms" / name) << "algorithm image\n";
  }
  std::printf("Example schema database: %s\n", db.c_str());
  std::printf("Algorithm folder: %s (%zu files)\n\n", algorithms.c_str(),
              exampleAlgorithmFiles().size());

  int major = 0;
  int minor = 0;
  int hostMajor = 0;
  int hostMinor = 0;
  int build = 0;
  std::vector<char> buildType(kBuildTypeRoom, '\0');
  const int versions = GetDbVersionNumbersV2(db.c_str(), &major, &minor, &build, buildType.data(),
                                             &hostMajor, &hostMinor, nullptr);
  std::printf("Schema version %d.%d, build %d (%s), needs host %d.%d  [result %d]\n", major, minor,
              build, buildType.data(), hostMajor, hostMinor, versions);

  // The loop can change this to kLibraryFailure but not back, so one failure decides: if family 1
  // fails and family 2 succeeds, the run still ends with 4.
  int status = statusOf(versions);
  for (int family = VANTREL_FAMILY_HX; family <= VANTREL_FAMILY_WQ; ++family) {
    const int updated =
        UpdateDbForInstalledAlgs(db.c_str(), algorithms.c_str(), family, 1, nullptr);
    char minSysVer[64] = {};
    const int looked = GetAlgMinSysVer(db.c_str(), minSysVer, sizeof minSysVer, family, nullptr);
    std::printf(
        "Family %d: installed flags updated [result %d]; minimum system version %s "
        "[result %d]\n",
        family, updated, minSysVer, looked);
    if (updated != VANTREL_OK || looked != VANTREL_OK) status = kLibraryFailure;
  }
  context.status = status;
}

}  // namespace

void addDemoCommand(CLI::App& app, Context& context) {
  app.add_subcommand("demo",
                     "Make the example database and algorithm folder in a temporary folder and "
                     "show what the library answers for them")
      ->callback([&context] {
        // Without this catch, a failure to set up the folder would reach the last handler in main
        // and be reported as an exception of the library.
        try {
          demo(context);
        } catch (const std::exception& failure) {
          context.fail(std::string("demo: ") + failure.what());
        }
      });
}

}  // namespace vantrel::tool
