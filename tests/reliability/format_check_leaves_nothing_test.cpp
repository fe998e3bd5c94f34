/*
 * Runs the format check on suitable and unsuitable paths and with a fault at single file steps,
 * and expects each run to leave nothing behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "reliability/file_faults.h"
#include "reliability/leaves_nothing.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using Step = test::FileFault::Step;

TEST(LeavesNothing, FormatCheck) {
  const test::TempDir dir;
  // The full header has 25 bytes with a 1 at offset 20; the short file has 24, one byte less.
  std::string header(25, '\0');
  header[20] = '\x01';
  const std::string db = dir.write("db.mdb", header);
  const std::string shortFile = dir.write("short.mdb", header.substr(0, 24));
  const std::string folder = dir.path().string();
  const std::string missing = dir.file("missing.mdb");
  // The pattern matches db.mdb, so expanding it would find a file.
  const std::string wildcard = dir.file("d?.mdb");

  auto check = [](const std::string& path) { IsDbFormatAccess2000(path.c_str(), nullptr); };
  auto checkWithFault = [&](Step step) {
    // The step is copied because the returned callable outlives the parameter; what it refers to
    // otherwise lives in the test.
    return [&, step] {
      const test::FileFault fault(step);
      check(db);
    };
  };
  test::expectEachLeavesNothing({
      {"format", [&] { check(db); }},
      {"short file", [&] { check(shortFile); }},
      {"missing", [&] { check(missing); }},
      {"wildcard", [&] { check(wildcard); }},
      {"directory", [&] { check(folder); }},
      {"held elsewhere",
       [&] {
         // Stays open until the check has returned and is released before the case ends.
         const auto held =
             platform::systemPlatform().openFile(db.c_str(), platform::FileShare::Read);
         check(db);
       }},
      {"open fails", checkWithFault(Step::Open)},
      {"read fails", checkWithFault(Step::Read)},
      {"close fails", checkWithFault(Step::FileClose)},
  });
}

}  // namespace
}  // namespace vantrel
