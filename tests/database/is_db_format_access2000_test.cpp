/*
 * Tests the Access 2000 format check through its exported function, on real files in a temporary
 * directory. A recording platform keeps the message boxes, so a test can check the result and the
 * report together. A file that has another format, or that can't be found, gives 0 in silence,
 * while a refused open or a failed read or close gives 0 and one box. Two derived platforms inject
 * the read and close failures.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using platform::ErrorCode;
using platform::Handle;
using platform::Outcome;

// The reports tested here end with the path after this text, so each test appends it.
const std::string kSuffix =
    "\n\nCFileException exception occurred in Vantrel.dll while accessing file ";

// Each byte is set only where the size has room for it. A 24-byte header still has its byte 20, so
// the "short" case fails by length alone, one byte under the 25 that pass.
std::string header(std::size_t size, unsigned char first, unsigned char atTwenty) {
  std::string bytes(size, '\x00');
  if (size > 0) bytes[0] = static_cast<char>(first);
  if (size > 20) bytes[20] = static_cast<char>(atTwenty);
  return bytes;
}

class FormatCheckTest : public testing::Test {
 protected:
  test::RecordingPlatform platform_;
  test::TempDir dir_;
};

TEST_F(FormatCheckTest, JudgesTheTwoHeaderBytes) {
  const struct {
    const char* name;
    std::string bytes;
    int expected;
  } cases[] = {
      {"access2000", header(25, 0x00, 0x01), 1},
      {"zero at twenty", header(25, 0x00, 0x00), 0},
      {"two at twenty", header(25, 0x00, 0x02), 0},
      {"one at zero", header(25, 0x01, 0x01), 0},
      {"short", header(24, 0x00, 0x01), 0},
      {"empty", "", 0},
      {"longer file", header(4096, 0x00, 0x01), 1},
      {"other bytes play no part", std::string(20, '\xFF') + "\x01" + std::string(4, '\xFF'), 1},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.write(c.name, c.bytes);
    EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), c.expected) << c.name;
  }
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(FormatCheckTest, MissingAndWildcardPathsGiveZeroWithoutABox) {
  dir_.write("db.mdb", header(25, 0x00, 0x01));
  // Both patterns would match the db.mdb just written, so a 0 shows that they are not expanded.
  for (const char* name : {"missing.mdb", "db.*", "d?.mdb"}) {
    EXPECT_EQ(IsDbFormatAccess2000(dir_.file(name).c_str(), nullptr), 0) << name;
  }
  EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(FormatCheckTest, DirectoryIsRefusedWithTheAccessDeniedReport) {
  int owner = 0;
  const std::string path = dir_.path().string();
  EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), &owner), 0);
  ASSERT_EQ(platform_.boxes.size(), 1U);
  EXPECT_EQ(platform_.boxes[0].text, "Access to " + path + " was denied." + kSuffix + path);
  EXPECT_EQ(platform_.boxes[0].title, std::string("Vantrel.dll Database Error"));
  EXPECT_EQ(platform_.boxes[0].owner, &owner);
}

TEST_F(FormatCheckTest, FileHeldOpenElsewhereIsASharingViolation) {
  const std::string path = dir_.write("held.mdb", header(25, 0x00, 0x01));
  // Opened through the system platform, not the recording one, and asserted first: without the
  // held file the next call would find the format and return 1.
  const auto held = platform::systemPlatform().openFile(path.c_str(), platform::FileShare::Read);
  ASSERT_TRUE(held);

  EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), 0);
  ASSERT_EQ(platform_.boxes.size(), 1U);
  EXPECT_EQ(platform_.boxes[0].text,
            "A sharing violation occurred while accessing " + path + "." + kSuffix + path);
}

// Read and close failures name no file: the file object has forgotten it after the open.
class FailingReadPlatform : public test::RecordingPlatform {
 public:
  // Reports no bytes together with the error and leaves the buffer alone.
  Outcome<std::size_t> readFile(Handle /*file*/, void* /*buffer*/, std::size_t /*size*/) override {
    return {0, platform::error::kLockViolation};
  }
};

class FailingClosePlatform : public test::RecordingPlatform {
 public:
  ErrorCode closeFile(Handle file) override {
    // The real file is closed before the error is returned, so the failure is only pretended and
    // no handle is left behind.
    static_cast<void>(real_.closeFile(file));
    return platform::error::kAccessDenied;
  }
};

TEST(FormatCheckFaults, ReadFailureNamesAnUnnamedFile) {
  const test::TempDir dir;
  const std::string path = dir.write("db.mdb", header(25, 0x00, 0x01));
  FailingReadPlatform platform;
  EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), 0);
  ASSERT_EQ(platform.boxes.size(), 1U);
  EXPECT_EQ(platform.boxes[0].text,
            "A locking violation occurred while accessing an unnamed file." + kSuffix + path);
}

TEST(FormatCheckFaults, CloseFailureTurnsAFindIntoZero) {
  const test::TempDir dir;
  const std::string path = dir.write("db.mdb", header(25, 0x00, 0x01));
  FailingClosePlatform platform;
  // Both header bytes are right, so the 0 comes from the close failure alone.
  EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), 0);
  ASSERT_EQ(platform.boxes.size(), 1U);
  EXPECT_EQ(platform.boxes[0].text, "Access to an unnamed file was denied." + kSuffix + path);
}

}  // namespace
}  // namespace vantrel
