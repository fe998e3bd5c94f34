#ifdef _WIN32
#include <sys/utime.h>
#else
#include <utime.h>
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "support/temp_dir.h"

namespace vantrel::platform {
namespace {

// Through the runtime, not std::filesystem: mingw's libstdc++ sets wrong times past 2038.
bool setTimes(const std::string& path, std::int64_t seconds) {
#ifdef _WIN32
  __utimbuf64 times{seconds, seconds};
  return ::_utime64(path.c_str(), &times) == 0;
#else
  const utimbuf times{seconds, seconds};
  return ::utime(path.c_str(), &times) == 0;
#endif
}

class FilesTest : public testing::Test {
 protected:
  Platform& os = systemPlatform();
  test::TempDir dir;
};

TEST_F(FilesTest, StatusOfFileDirectoryMissingAndWildcard) {
  const std::string file = dir.write("a.bin", "12345");
  const auto status = os.fileStatus(file.c_str());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size, 5U);
  EXPECT_FALSE(status->isDirectory);
  EXPECT_GT(status->modificationTime, 1'500'000'000);

  const auto folder = os.fileStatus(dir.path().string().c_str());
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isDirectory);

  EXPECT_FALSE(os.fileStatus(dir.file("missing").c_str()));
  EXPECT_FALSE(os.fileStatus(dir.file("a.*").c_str()));
  EXPECT_FALSE(os.fileStatus(dir.file("a.bi?").c_str()));
}

TEST_F(FilesTest, StatusTimesReachPast2038) {
  const std::string file = dir.write("late.bin", "");
  const std::int64_t in2040 = 2'208'988'800;  // 2040-01-01 00:00:00 UTC
  ASSERT_TRUE(setTimes(file, in2040));
  const auto status = os.fileStatus(file.c_str());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->modificationTime, in2040);
}

TEST_F(FilesTest, OpenFailuresCarryWindowsCauses) {
  EXPECT_EQ(os.openFile(dir.file("missing").c_str(), FileShare::Read).error, error::kFileNotFound);
  EXPECT_EQ(os.openFile(dir.file("no/such/file").c_str(), FileShare::Read).error,
            error::kPathNotFound);
  EXPECT_EQ(os.openFile(dir.path().string().c_str(), FileShare::None).error, error::kAccessDenied);
}

TEST_F(FilesTest, ShareModesExcludeEachOtherAsOnWindows) {
  const std::string file = dir.write("held.bin", "data");
  {
    const auto reader = os.openFile(file.c_str(), FileShare::Read);
    ASSERT_TRUE(reader);
    const UniqueFile held(reader.value);
    const auto secondReader = os.openFile(file.c_str(), FileShare::Read);
    ASSERT_TRUE(secondReader);
    EXPECT_EQ(os.closeFile(secondReader.value), error::kSuccess);
    EXPECT_EQ(os.openFile(file.c_str(), FileShare::None).error, error::kSharingViolation);
  }
  const auto exclusive = os.openFile(file.c_str(), FileShare::None);
  ASSERT_TRUE(exclusive);
  const UniqueFile held(exclusive.value);
  EXPECT_EQ(os.openFile(file.c_str(), FileShare::Read).error, error::kSharingViolation);
}

TEST_F(FilesTest, ReadsUpToTheEndAndMapsTheWholeFile) {
  const std::string file = dir.write("data.bin", std::string("abc\0def", 7));
  const auto opened = os.openFile(file.c_str(), FileShare::Read);
  ASSERT_TRUE(opened);
  UniqueFile handle(opened.value);

  char buffer[16] = {};
  const auto got = os.readFile(handle.get(), buffer, sizeof buffer);
  ASSERT_TRUE(got);
  EXPECT_EQ(got.value, 7U);
  EXPECT_EQ(os.fileSize(handle.get()).value, 7U);

  const auto mapping = os.createFileMapping(handle.get(), 7);
  ASSERT_TRUE(mapping);
  UniqueFileMapping mappingHandle(mapping.value);
  const auto view = os.mapView(mappingHandle.get(), 7);
  ASSERT_TRUE(view);
  UniqueView viewHandle(view.value);
  EXPECT_EQ(std::memcmp(viewHandle.get().data, "abc\0def", 7), 0);

  EXPECT_EQ(viewHandle.close(), error::kSuccess);
  EXPECT_EQ(mappingHandle.close(), error::kSuccess);
  EXPECT_EQ(handle.close(), error::kSuccess);
  EXPECT_EQ(handle.close(), error::kSuccess) << "a second close has nothing to release";
}

}  // namespace
}  // namespace vantrel::platform
