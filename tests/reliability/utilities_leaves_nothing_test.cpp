/*
 * Runs marker search, file date, system version and server unregistration down their successful
 * and failing paths, and checks that each path gives back the process resources it took. Every
 * test first makes its files in a temporary folder, then hands a list of named calls to
 * expectEachLeavesNothing, which runs them in order and compares the process before and after each
 * one. Results of the exports are ignored here, so a path that stops taking its intended branch
 * would still pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "reliability/file_faults.h"
#include "reliability/leaves_nothing.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using namespace std::string_literals;
using Step = test::FileFault::Step;

TEST(LeavesNothing, MarkerSearch) {
  const test::TempDir dir;
  // The s suffix keeps the zero byte inside the text. KEY is met first in a string of 9 characters
  // that ends in a zero, while KEYno matches only the second string, which runs to the end of the
  // file without one.
  const std::string file = dir.write("data.bin", "xxKEY=value\0KEYnoterminator"s);
  const std::string empty = dir.write("empty.bin", "");
  const std::string missing = dir.file("missing.bin");

  // outSize is only the size reported to the export, so it can be small to force a refusal but
  // must not exceed the 64 bytes of out. With 4, the whole string KEY=value does not fit, as it
  // needs 10 with its terminator.
  auto find = [](const std::string& path, const char* marker, int outSize, bool withErr,
                 unsigned char whole) {
    char out[64];
    char err[64];
    SubStringFind(marker, path.c_str(), out, outSize, withErr ? err : nullptr, 64, whole);
  };
  auto findWithFault = [&](Step step) {
    // The step is captured by value because the returned call runs after this parameter is gone.
    // The fault lives only for that call, so later entries run without it.
    return [&, step] {
      const test::FileFault fault(step);
      find(file, "KEY", 64, true, 0);
    };
  };
  test::expectEachLeavesNothing({
      {"marker found", [&] { find(file, "KEY", 64, true, 0); }},
      {"whole string found", [&] { find(file, "KEY", 64, true, 1); }},
      {"not found", [&] { find(file, "nowhere", 64, true, 0); }},
      {"too large", [&] { find(file, "KEY", 4, true, 1); }},
      {"no terminator", [&] { find(file, "KEYno", 64, true, 1); }},
      {"passed over without error buffer", [&] { find(file, "KEY", 4, false, 1); }},
      {"missing file", [&] { find(missing, "KEY", 64, true, 0); }},
      {"empty file", [&] { find(empty, "KEY", 64, true, 0); }},
      {"size fails", findWithFault(Step::Size)},
      {"mapping fails", findWithFault(Step::Mapping)},
      {"view fails", findWithFault(Step::View)},
      {"unmap fails", findWithFault(Step::Unmap)},
      {"mapping close fails", findWithFault(Step::MappingClose)},
      {"file close fails", findWithFault(Step::FileClose)},
  });
}

class FailingVersion : public test::RecordingPlatform {
 public:
  bool queryVersion(std::uint32_t /*size*/, platform::VersionInfo& /*info*/) override {
    return false;
  }
};

TEST(LeavesNothing, FileDateAndSystemVersion) {
  const test::TempDir dir;
  const std::string file = dir.write("dated.txt", "x");
  const std::string missing = dir.file("missing.txt");
  char out[16];
  int code = 0;
  int major = 0;
  int minor = 0;
  test::expectEachLeavesNothing({
      {"date", [&] { GetFileInfoExt(file.c_str(), 2, out, sizeof out); }},
      {"date of a missing file", [&] { GetFileInfoExt(missing.c_str(), 1, out, sizeof out); }},
      {"no such time stamp", [&] { GetFileInfoExt(file.c_str(), 4, out, sizeof out); }},
      {"version", [&] { GetOSVersion(&code, &major, &minor); }},
      {"version query fails",
       [&] {
         const FailingVersion fault;
         GetOSVersion(&code, &major, &minor);
       }},
  });
}

TEST(LeavesNothing, ServerUnregistration) {
  const test::TempDir dir;
  const std::string textFile = dir.write("notes.txt", "not a module");
  const std::string missing = dir.file("missing.dll");
  auto unregister = [](const std::string& path) {
    char err[128];
    UnregisterInprocServer(path.c_str(), err, sizeof err);
  };
  test::expectEachLeavesNothing({
      {"unregisters", [&] { unregister(VANTREL_SERVER_UNREGISTERS); }},
      {"declines", [&] { unregister(VANTREL_SERVER_DECLINES); }},
      {"fails", [&] { unregister(VANTREL_SERVER_FAILS); }},
      {"no entry point", [&] { unregister(VANTREL_SERVER_WITHOUT_ENTRY); }},
      {"not a module", [&] { unregister(textFile); }},
      {"missing", [&] { unregister(missing); }},
  });
}

}  // namespace
}  // namespace vantrel
