#include <gtest/gtest.h>

#include <string>

#include "platform/unique_resources.h"
#include "reliability/leaves_nothing.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using platform::ErrorCode;
using platform::Handle;
using platform::Outcome;

class FailingRead : public test::RecordingPlatform {
 public:
  Outcome<std::size_t> readFile(Handle /*file*/, void* /*buffer*/, std::size_t /*size*/) override {
    return {0, platform::error::kLockViolation};
  }
};

class FailingClose : public test::RecordingPlatform {
 public:
  ErrorCode closeFile(Handle file) override {
    real.closeFile(file);
    return platform::error::kAccessDenied;
  }
};

TEST(LeavesNothing, FormatCheck) {
  const test::TempDir dir;
  std::string header(25, '\0');
  header[20] = '\x01';
  const std::string db = dir.write("db.mdb", header);
  const std::string shortFile = dir.write("short.mdb", header.substr(0, 24));
  const std::string folder = dir.path().string();
  const std::string missing = dir.file("missing.mdb");
  const std::string wildcard = dir.file("d?.mdb");

  auto check = [](const std::string& path) { IsDbFormatAccess2000(path.c_str(), nullptr); };
  test::expectEachLeavesNothing({
      {"format", [&] { check(db); }},
      {"short file", [&] { check(shortFile); }},
      {"missing", [&] { check(missing); }},
      {"wildcard", [&] { check(wildcard); }},
      {"directory", [&] { check(folder); }},
      {"held elsewhere",
       [&] {
         const auto held =
             platform::systemPlatform().openFile(db.c_str(), platform::FileShare::Read);
         const platform::UniqueFile holder(held.value);
         check(db);
       }},
      {"read fails",
       [&] {
         const FailingRead fault;
         check(db);
       }},
      {"close fails",
       [&] {
         const FailingClose fault;
         check(db);
       }},
  });
}

}  // namespace
}  // namespace vantrel
