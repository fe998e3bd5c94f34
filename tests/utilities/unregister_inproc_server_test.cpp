#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "frame/scratch_buffers.h"
#include "support/guarded_output.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "utilities/search_call.h"
#include "vantrel.h"

namespace vantrel {
namespace {

constexpr auto kFail = static_cast<int>(0x80004005U);
constexpr auto kAccessDenied = static_cast<int>(0x80070005U);
constexpr char kStale = 'J';

// Counts the modules loaded and not yet unloaded.
class ModuleCountingPlatform : public test::RecordingPlatform {
 public:
  int loaded = 0;
  int everLoaded = 0;

  platform::Outcome<platform::UniqueModule> loadModule(const char* path) override {
    auto module = real_.loadModule(path);
    if (module) {
      ++loaded;
      ++everLoaded;
    }
    return module;
  }
  bool freeModule(platform::ModuleHandle module) override {
    --loaded;
    return real_.freeModule(module);
  }
};

struct Call {
  int result;
  std::string err;  // the errSize bytes and the guard after them
};

Call callUnregister(const std::string& path, int errSize) {
  test::GuardedOutput err(static_cast<std::size_t>(errSize), kStale);
  const int result = UnregisterInprocServer(path.c_str(), err.data(), errSize);
  return {result, err.contents()};
}

// The text cut to the buffer and zero bytes after it, then the guard untouched.
std::string expectedErr(const std::string& text, int errSize) {
  return test::padded(text, static_cast<std::size_t>(errSize)) +
         std::string(test::GuardedOutput::kGuardSize, kStale);
}

TEST(UnregisterInprocServer, EachOutcomeWithItsTextAndTheModuleUnloaded) {
  const test::TempDir dir;
  const std::string textFile = dir.write("notes.txt", "not a module");
  const std::string missing = dir.file("missing.dll");
  const struct {
    std::string path;
    int result;
    std::string text;
    bool loads;
  } cases[] = {
      {VANTREL_SERVER_UNREGISTERS, 0, "", true},
      {VANTREL_SERVER_DECLINES, 1,
       std::string("Unable to unregister file: ") + VANTREL_SERVER_DECLINES, true},
      {VANTREL_SERVER_FAILS, kAccessDenied,
       std::string("Unable to unregister file: ") + VANTREL_SERVER_FAILS, true},
      {VANTREL_SERVER_WITHOUT_ENTRY, kFail,
       std::string("GetProcAddress() failed for file: ") + VANTREL_SERVER_WITHOUT_ENTRY, true},
      {textFile, kFail, "Unable to load library: " + textFile, false},
      {missing, kFail, "File not found: " + missing, false},
  };
  for (const auto& c : cases) {
    ModuleCountingPlatform platform;
    const Call call = callUnregister(c.path, 512);
    EXPECT_EQ(call.result, c.result) << c.path;
    EXPECT_EQ(call.err, expectedErr(c.text, 512)) << c.path;
    EXPECT_EQ(platform.everLoaded, c.loads ? 1 : 0) << c.path;
    EXPECT_EQ(platform.loaded, 0) << c.path;
    EXPECT_TRUE(platform.boxes.empty());
  }
}

TEST(UnregisterInprocServer, TextIsCutToTheErrorBuffer) {
  const std::string path = VANTREL_SERVER_DECLINES;
  for (const int errSize : {10, 1}) {
    const Call call = callUnregister(path, errSize);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(call.err, expectedErr("Unable to unregister file: " + path, errSize)) << errSize;
  }
}

TEST(UnregisterInprocServer, WithoutAnErrorBufferOnlyTheResultReports) {
  std::fill(std::begin(frame::MessageScratch), std::end(frame::MessageScratch), 'S');
  frame::MessageScratch[frame::kMessageScratchSize - 1] = '\0';
  const std::string before(frame::MessageScratch);
  EXPECT_EQ(UnregisterInprocServer(VANTREL_SERVER_DECLINES, nullptr, 0), 1);
  EXPECT_EQ(UnregisterInprocServer(VANTREL_SERVER_WITHOUT_ENTRY, nullptr, 0), kFail);
  EXPECT_EQ(std::string(frame::MessageScratch), before) << "no text is composed";
}

// The current folder for the guard's lifetime.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  ~ScopedCurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// The status query looks in the current folder, so the loader must load from there too,
// not search its own path for the name.
TEST(UnregisterInprocServer, ABareNameIsTheFileInTheCurrentFolder) {
  const test::TempDir dir;
  std::filesystem::copy_file(VANTREL_SERVER_UNREGISTERS, dir.path() / "bare_server.module");
  const ScopedCurrentFolder here(dir.path());
  ModuleCountingPlatform platform;
  EXPECT_EQ(callUnregister("bare_server.module", 512).result, 0);
  EXPECT_EQ(platform.everLoaded, 1);
#ifndef _WIN32
  // Under the name of a library that the loader finds on its own path, or has loaded already.
  // (Wine gives its own system libraries for any path of their names, so not there.)
  const std::string systemName = "libm.so.6";
  dir.write(systemName, "not a module");
  const Call call = callUnregister(systemName, 512);
  EXPECT_EQ(call.result, kFail);
  EXPECT_EQ(call.err, expectedErr("Unable to load library: " + systemName, 512));
  EXPECT_EQ(platform.everLoaded, 1) << "the system's library was loaded";
#endif
}

}  // namespace
}  // namespace vantrel
