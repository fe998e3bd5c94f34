/*
 * These tests run GetFileInfoExt over time stamps from two sources: a StampedPlatform whose
 * numbers the test writes, and real files whose times are set on disk. callGetFileInfoExt makes
 * each call into a fresh guarded buffer, and the expected text comes from written or untouched,
 * built with the same size and fill. Comparing whole strings therefore checks the date, the bytes
 * after it and the guard at once. The real-file tests construct no StampedPlatform, so they also
 * cover how the stamps are read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "support/guarded_output.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

// Fills the buffer before a call. The expected strings must use the same byte, and it occurs in no
// date, so a byte left alone can't pass for a written one.
constexpr char kStale = 'Q';

// 23:30 UTC on 31 December 1999: already the next year east of Greenwich.
constexpr std::int64_t kNewYearsEve = 946'683'000;

// A file whose three time stamps the test chooses.
class StampedPlatform : public test::RecordingPlatform {
 public:
  // Read afresh at each query, so a test can change a stamp between calls on one platform.
  platform::FileStatus status;
  // The path is ignored and a status is always returned, which is why the tests can pass "any".
  std::optional<platform::FileStatus> fileStatus(const char* /*path*/) override { return status; }
};

struct Call {
  int result;
  std::string buffer;  // the outSize bytes and the guard after them
};

Call callGetFileInfoExt(const std::string& path, int which, unsigned outSize) {
  test::GuardedOutput buffer(outSize, kStale);
  const int result = GetFileInfoExt(path.c_str(), which, buffer.data(), outSize);
  return {result, buffer.contents()};
}

// What the buffer holds when the call must not write, not even a terminator; written("") stands
// for the different outcome of an empty text.
std::string untouched(unsigned outSize) { return test::GuardedOutput(outSize, kStale).untouched(); }

std::string written(const std::string& date, unsigned outSize) {
  return test::GuardedOutput(outSize, kStale).holding(date);
}

TEST(GetFileInfoExt, WhichSelectsTheTimeStamp) {
  StampedPlatform platform;
  // The three stamps fall on different dates, so reading the wrong one shows up in the text.
  platform.status.creationTime = 1'046'822'400;  // 2003-03-05 00:00:00
  platform.status.modificationTime = kNewYearsEve;
  platform.status.accessTime = 4'107'542'399;  // 2100-02-28 23:59:59
  const struct {
    // 1 is creation, 2 modification and 3 access. The neighbours 0 and 4, and -1, must fail
    // without touching the buffer.
    int which;
    int result;
    std::string buffer;
  } cases[] = {
      {1, 0, written("2003\\03\\05", 11)},
      {2, 0, written("1999\\12\\31", 11)},
      {3, 0, written("2100\\02\\28", 11)},
      {0, -1, untouched(11)},
      {4, -1, untouched(11)},
      {-1, -1, untouched(11)},
  };
  for (const auto& c : cases) {
    const Call call = callGetFileInfoExt("any", c.which, 11);
    EXPECT_EQ(call.result, c.result) << c.which;
    EXPECT_EQ(call.buffer, c.buffer) << c.which;
  }
}

// Each row catches a different slip. -1 must round down to the day before the epoch, not towards
// zero. 2'147'483'648 wrapped to signed 32 bits would give 1901, and 4'294'967'296 cut to 32 bits
// would give 1970. The last two rows are the first second of year 0 and the last of year 9999.
TEST(GetFileInfoExt, DatesOfSixtyFourBitTimes) {
  StampedPlatform platform;
  const struct {
    std::int64_t time;
    const char* date;
  } cases[] = {
      {0, "1970\\01\\01"},
      {-1, "1969\\12\\31"},
      {951'782'400, "2000\\02\\29"},
      {2'147'483'647, "2038\\01\\19"},
      {2'147'483'648, "2038\\01\\19"},
      {4'294'967'296, "2106\\02\\07"},
      {-62'167'219'200, "0000\\01\\01"},
      {253'402'300'799, "9999\\12\\31"},
  };
  for (const auto& c : cases) {
    platform.status.modificationTime = c.time;
    const Call call = callGetFileInfoExt("any", 2, 11);
    EXPECT_EQ(call.result, 0) << c.time;
    EXPECT_EQ(call.buffer, written(c.date, 11)) << c.time;
  }
}

TEST(GetFileInfoExt, NoRoomOrNoFourDigitYearGivesTheEmptyText) {
  StampedPlatform platform;
  platform.status.modificationTime = kNewYearsEve;
  // A date takes ten characters and a terminator, so 10 is one byte short; 1 has room for the
  // terminator alone.
  for (const unsigned outSize : {10U, 1U}) {
    const Call call = callGetFileInfoExt("any", 2, outSize);
    EXPECT_EQ(call.result, -1) << outSize;
    EXPECT_EQ(call.buffer, written("", outSize)) << outSize;
  }
  // With size 0 even the terminator has no room, so the guard must be intact.
  EXPECT_EQ(callGetFileInfoExt("any", 2, 0).buffer, untouched(0));

  // One second beyond either end of the four-digit years: the start of year 10000 and the end of
  // the year before 0.
  for (const std::int64_t time : {std::int64_t{253'402'300'800}, std::int64_t{-62'167'219'201}}) {
    platform.status.modificationTime = time;
    const Call call = callGetFileInfoExt("any", 2, 11);
    EXPECT_EQ(call.result, -1) << time;
    EXPECT_EQ(call.buffer, written("", 11)) << time;
  }
}

// Switches the time zone of the whole process for its lifetime, then puts back the saved value.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied into a string, because the pointer getenv returns may not survive the change to the
    // variable.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    set(zone);
  }
  // A copy would restore the zone a second time, at the wrong moment.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
  ~ScopedTimeZone() { set(previous_ ? previous_->c_str() : ""); }

 private:
  static void set(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ value at once.
    tzset();
#endif
  }
  std::optional<std::string> previous_;
};

TEST(GetFileInfoExt, RealFileIsDatedInUtcWhateverTheLocalZone) {
  const test::TempDir dir;
  const std::string path = dir.write("dated.txt", "x");
  const std::chrono::sys_seconds stamp{std::chrono::seconds{kNewYearsEve}};
  std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(stamp));
  // POSIX counts the offset westwards, so -9 means nine hours ahead of UTC. 23:30 on 31 December
  // is 08:30 on 1 January 2000 there, and a local-time conversion would give 2000\01\01.
  const ScopedTimeZone tokyo("JST-9");

  const Call call = callGetFileInfoExt(path, 2, 11);
  EXPECT_EQ(call.result, 0);
  EXPECT_EQ(call.buffer, written("1999\\12\\31", 11));

  EXPECT_EQ(callGetFileInfoExt(dir.file("missing.txt"), 2, 11).buffer, untouched(11));
}

// Sets a real file's access and modification times, to the second, as the file system
// holds them.
void setFileTimes(const std::string& path, std::int64_t seconds) {
#ifdef _WIN32
  constexpr std::int64_t kTicksBefore1970 = 116'444'736'000'000'000;
  // Negative times stay positive after the shift: -2'147'483'648 seconds becomes
  // 94'969'899'520'000'000 ticks, so the unsigned cast keeps the value.
  const auto ticks = static_cast<std::uint64_t>(seconds * 10'000'000 + kTicksBefore1970);
  FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFFU), static_cast<DWORD>(ticks >> 32)};
  HANDLE file =
      CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A null creation time leaves that stamp as it is, so callers can check only 2 and 3. EXPECT
  // rather than ASSERT lets the handle be closed after a failure.
  EXPECT_NE(SetFileTime(file, nullptr, &time, &time), FALSE);
  CloseHandle(file);
#else
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
}

// Dates outside a signed 32-bit count of seconds, from the least to the greatest that ext4
// holds: the file system's own times, not the runtime's status query, give them.
TEST(GetFileInfoExt, RealFilesDatedBefore1970AndAfter2038) {
  const test::TempDir dir;
  const struct {
    std::int64_t time;
    const char* date;
  } cases[] = {
      {-2'147'483'648, "1901\\12\\13"},                        // 20:45:52
      {-299'894'400, "1960\\07\\01"},   {-1, "1969\\12\\31"},  // 23:59:59
      {2'147'483'648, "2038\\01\\19"},                         // 03:14:08
      {4'389'552'000, "2109\\02\\06"},  {15'032'304'000, "2446\\05\\10"},
  };
  for (const auto& c : cases) {
    // Naming the file after its time gives each case a file of its own.
    const std::string path = dir.write(std::to_string(c.time) + ".txt", "x");
    setFileTimes(path, c.time);
    for (const int which : {2, 3}) {
      const Call call = callGetFileInfoExt(path, which, 11);
      EXPECT_EQ(call.result, 0) << c.date << " which " << which;
      EXPECT_EQ(call.buffer, written(c.date, 11)) << c.date << " which " << which;
    }
  }
}

#ifndef _WIN32
// File systems without birth times (ext4 with small inodes, among others) report one of 0:
// the creation date is then the modification date, not 1 January 1970.
TEST(GetFileInfoExt, CreationDateWithoutABirthTimeIsTheModificationDate) {
  const test::TempDir dir;
  const std::string path = dir.write("dated.txt", "x");
  // A modification date in the past differs from the date of the file just created, so the two
  // sources can't be confused.
  const std::chrono::sys_seconds stamp{std::chrono::seconds{kNewYearsEve}};
  std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(stamp));
  struct statx info {};
  ASSERT_EQ(::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info), 0);
  // The mask bit alone isn't enough: a birth time of zero seconds and zero nanoseconds counts as
  // not recorded, and the modification date is expected then.
  const bool recorded = (info.stx_mask & STATX_BTIME) != 0 &&
                        (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0);
  char birthDate[11] = {};
  const std::time_t birth = info.stx_btime.tv_sec;
  // Formatted through gmtime, since the expected date must be in UTC too.
  static_cast<void>(std::strftime(birthDate, sizeof birthDate, "%Y\\%m\\%d", std::gmtime(&birth)));

  const Call call = callGetFileInfoExt(path, 1, 11);
  EXPECT_EQ(call.result, 0);
  EXPECT_EQ(call.buffer, written(recorded ? birthDate : "1999\\12\\31", 11))
      << (recorded ? "the birth time" : "no birth time recorded here");
}
#endif

}  // namespace
}  // namespace vantrel
