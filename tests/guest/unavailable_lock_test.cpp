#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "guest/flock_shim.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

// Restores the system's flock at the end of a case.
struct ScopedFlockFailure {
  explicit ScopedFlockFailure(int errnoValue) { test::failFlockWith(errnoValue); }
  ScopedFlockFailure(const ScopedFlockFailure&) = delete;
  ScopedFlockFailure& operator=(const ScopedFlockFailure&) = delete;
  ~ScopedFlockFailure() { test::failFlockWith(0); }
};

std::string accessHeader() {
  std::string header(25, '\0');
  header[20] = '\x01';
  return header + "KEY=1" + std::string(1, '\0') + "end";
}

// Only a lock held elsewhere refuses the file; a lock the file system cannot take leaves
// the share check out and reads the file.
TEST(UnavailableLock, OnlyALockHeldElsewhereRefusesTheFile) {
  const test::TempDir dir;
  const std::string path = dir.write("db.mdb", accessHeader());
  const struct {
    int errnoValue;
    bool refused;
  } cases[] = {
      {EBADF, false}, {ENOLCK, false}, {EOPNOTSUPP, false}, {EINVAL, false}, {EWOULDBLOCK, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("flock fails with errno " + std::to_string(c.errnoValue));
    const test::RecordingPlatform platform;
    const ScopedFlockFailure failing(c.errnoValue);

    EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), c.refused ? 0 : 1);
    char out[16] = {};
    char err[256] = {};
    EXPECT_EQ(SubStringFind("KEY", path.c_str(), out, 16, err, 256, 1), c.refused ? -2 : 0);
    EXPECT_EQ(std::string(out), c.refused ? "" : "KEY=1");
    if (c.refused) {
      ASSERT_EQ(platform.boxes.size(), 1U);
      EXPECT_EQ(platform.boxes[0].text.rfind(
                    "A sharing violation occurred while accessing " + path + ".", 0),
                0U)
          << platform.boxes[0].text;
    } else {
      EXPECT_TRUE(platform.boxes.empty());
    }
  }
}

}  // namespace
}  // namespace vantrel
