#ifdef _WIN32
#include <sys/utime.h>
#else
#include <utime.h>
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <random>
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

struct MappedFile {
  UniqueFile file;
  UniqueFileMapping mapping;
  UniqueView view;
};

MappedFile mapWhole(Platform& os, const std::string& path, std::uint64_t size) {
  MappedFile mapped;
  mapped.file = UniqueFile(os.openFile(path.c_str(), FileShare::Read).value);
  mapped.mapping = UniqueFileMapping(os.createFileMapping(mapped.file.get(), size).value);
  mapped.view = UniqueView(os.mapView(mapped.mapping.get(), size).value);
  return mapped;
}

// Helpers fault pages in while the reader reads, and their entries are dropped at the end:
// neither may change what the view shows, then or when it is read again.
TEST_F(FilesTest, ReadAheadLeavesTheViewsContentAlone) {
  std::string content(std::size_t{20} << 20, '\0');
  std::mt19937 bytes(7);
  for (char& c : content) c = static_cast<char>(bytes());
  const std::string path = dir.write("large.bin", content);
  MappedFile large = mapWhole(os, path, content.size());
  ASSERT_TRUE(large.view.valid());
  const auto view = large.view.get();

  auto help = os.readAhead(view);
#ifndef _WIN32
  EXPECT_NE(help, nullptr);
#endif
  EXPECT_EQ(std::memcmp(view.data, content.data(), content.size()), 0);
  help.reset();
  EXPECT_EQ(std::memcmp(view.data, content.data(), content.size()), 0);

  // Ended before the reader read anything.
  os.readAhead(view).reset();
  EXPECT_EQ(std::memcmp(view.data, content.data(), content.size()), 0);
  EXPECT_EQ(large.view.close(), error::kSuccess);

  const std::string smallPath = dir.write("small.bin", "abc");
  const MappedFile small = mapWhole(os, smallPath, 3);
  EXPECT_EQ(os.readAhead(small.view.get()), nullptr) << "nothing to gain on a small view";
}

}  // namespace
}  // namespace vantrel::platform
