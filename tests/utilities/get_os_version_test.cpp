/*
 * Most of these tests replace the system's version query with VersionPlatform, which hands out
 * chosen numbers, refuses chosen structure sizes and logs each size asked for. GetOSVersion is
 * then checked for its result, its three outputs and the order of its queries. The last test asks
 * the real system instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "support/recording_platform.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using platform::VersionInfo;

// Answers the version query with chosen numbers, or fails it for the sizes it is told to.
class VersionPlatform : public test::RecordingPlatform {
 public:
  VersionInfo answer;
  std::vector<std::uint32_t> failingSizes;
  std::vector<std::uint32_t> askedSizes;

  // The size is logged before the refusal check, so failed queries appear in askedSizes too. A
  // refusal leaves info unwritten.
  bool queryVersion(std::uint32_t structureSize, VersionInfo& info) override {
    askedSizes.push_back(structureSize);
    for (const std::uint32_t failing : failingSizes) {
      if (failing == structureSize) return false;
    }
    info = answer;
    return true;
  }
};

TEST(GetOSVersion, ClassifiesThePlatformAndVersion) {
  // Under platform 2, majors up to 4 give code 1, while 5.0 and 5.1 give 5 and 6. Under platform 1
  // only minors 0, 10 and 90 of major 4 have codes, so 4.90 is 1 or 4 depending on the platform.
  // Anything else gives code 0, yet the call still succeeds.
  const struct {
    std::uint32_t platformId, major, minor;
    int code;
  } cases[] = {
      {2, 3, 51, 1}, {2, 4, 0, 1},  {2, 0, 0, 1},          {2, 4, 90, 1}, {1, 4, 0, 2},
      {1, 4, 10, 3}, {1, 4, 90, 4}, {2, 5, 0, 5},          {2, 5, 1, 6},  {2, 5, 2, 0},
      {2, 6, 1, 0},  {2, 10, 0, 0}, {1, 4, 1, 0},          {1, 5, 0, 0},  {1, 3, 10, 0},
      {0, 4, 0, 0},  {3, 5, 1, 0},  {0x504F5358, 6, 1, 0},
  };
  for (const auto& c : cases) {
    // A new platform per row keeps askedSizes down to this call's queries.
    VersionPlatform platform;
    platform.answer = {c.platformId, c.major, c.minor};
    int code = -7;
    int major = -7;
    int minor = -7;
    EXPECT_EQ(GetOSVersion(&code, &major, &minor), 0);
    EXPECT_EQ(code, c.code) << c.platformId << " " << c.major << "." << c.minor;
    EXPECT_EQ(major, static_cast<int>(c.major));
    EXPECT_EQ(minor, static_cast<int>(c.minor));
    // One entry: a successful first query must not be followed by the smaller size.
    EXPECT_EQ(platform.askedSizes, std::vector<std::uint32_t>{156});
  }
}

TEST(GetOSVersion, FallsBackToTheSmallerStructure) {
  VersionPlatform platform;
  platform.answer = {2, 5, 1};
  platform.failingSizes = {156};
  int code = -7;
  int major = -7;
  int minor = -7;
  EXPECT_EQ(GetOSVersion(&code, &major, &minor), 0);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(major, 5);
  EXPECT_EQ(minor, 1);
  EXPECT_EQ(platform.askedSizes, (std::vector<std::uint32_t>{156, 148}));
}

TEST(GetOSVersion, BothQueriesFailingGiveCodeZeroAndLeaveTheNumbers) {
  VersionPlatform platform;
  platform.failingSizes = {156, 148};
  // No expected output is -7, so a value left alone can be told from one written.
  int code = -7;
  int major = -7;
  int minor = -7;
  EXPECT_EQ(GetOSVersion(&code, &major, &minor), -1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(major, -7);
  EXPECT_EQ(minor, -7);
  EXPECT_EQ(platform.askedSizes, (std::vector<std::uint32_t>{156, 148}));
}

// A run that sets the system's version (an emulator's prefix) names what it expects as
// "code major minor"; without that only a POSIX system's answer is known.
TEST(GetOSVersion, RealSystemAnswers) {
  int code = -7;
  int major = -7;
  int minor = -7;
  ASSERT_EQ(GetOSVersion(&code, &major, &minor), 0);
  if (const char* expected = std::getenv("VANTREL_EXPECTED_OS_VERSION")) {
    std::istringstream numbers(expected);
    // Numbers absent from the variable stay -1 and fail the comparison.
    int expectedCode = -1;
    int expectedMajor = -1;
    int expectedMinor = -1;
    numbers >> expectedCode >> expectedMajor >> expectedMinor;
    EXPECT_EQ(code, expectedCode);
    EXPECT_EQ(major, expectedMajor);
    EXPECT_EQ(minor, expectedMinor);
  } else {
#ifndef _WIN32
    EXPECT_EQ(code, 0);
    EXPECT_GT(major, 0);
#endif
  }
}

}  // namespace
}  // namespace vantrel
