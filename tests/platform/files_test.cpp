#ifdef _WIN32
#include <sys/utime.h>
#else
#include <unistd.h>
#include <utime.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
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
  // The access time comes first and the modification time second. Both get the same value, and the
  // tests read back only the second.
  __utimbuf64 times{seconds, seconds};
  return ::_utime64(path.c_str(), &times) == 0;
#else
  const utimbuf times{seconds, seconds};
  return ::utime(path.c_str(), &times) == 0;
#endif
}

// The test framework builds a new fixture for each test, so each starts with an empty folder,
// while os_ refers to the one platform object that all of them share.
class FilesTest : public testing::Test {
 protected:
  Platform& os_ = systemPlatform();
  test::TempDir dir_;
};

TEST_F(FilesTest, StatusOfFileDirectoryMissingAndWildcard) {
  const std::string file = dir_.write("a.bin", "12345");
  const auto status = os_.fileStatus(file.c_str());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size, 5U);
  EXPECT_FALSE(status->isDirectory);
  // This second lies in July 2017. A file written just now is later, while a time left at zero
  // would fail.
  EXPECT_GT(status->modificationTime, 1'500'000'000);

  const auto folder = os_.fileStatus(dir_.path().string().c_str());
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isDirectory);

  EXPECT_FALSE(os_.fileStatus(dir_.file("missing").c_str()));
  // a.bin exists and matches both this pattern and the next, so a status here would mean that the
  // path was expanded as a search instead of taken literally.
  EXPECT_FALSE(os_.fileStatus(dir_.file("a.*").c_str()));
  EXPECT_FALSE(os_.fileStatus(dir_.file("a.bi?").c_str()));
}

TEST_F(FilesTest, StatusTimesReachPast2038) {
  const std::string file = dir_.write("late.bin", "");
  // Above 2,147,483,647, the largest signed 32-bit value: a time cut to 32 bits would come back as
  // -2,085,978,496.
  const std::int64_t in2040 = 2'208'988'800;  // 2040-01-01 00:00:00 UTC
  ASSERT_TRUE(setTimes(file, in2040));
  const auto status = os_.fileStatus(file.c_str());
  ASSERT_TRUE(status);
  EXPECT_EQ(status->modificationTime, in2040);
}

TEST_F(FilesTest, OpenFailuresCarryWindowsCauses) {
  EXPECT_EQ(os_.openFile(dir_.file("missing").c_str(), FileShare::Read).error,
            error::kFileNotFound);
  // POSIX reports a missing folder and a missing file with the same error number, so the platform
  // layer has to tell them apart to give this code instead of the one above.
  EXPECT_EQ(os_.openFile(dir_.file("no/such/file").c_str(), FileShare::Read).error,
            error::kPathNotFound);
  EXPECT_EQ(os_.openFile(dir_.path().string().c_str(), FileShare::None).error,
            error::kAccessDenied);
}

TEST_F(FilesTest, ShareModesExcludeEachOtherAsOnWindows) {
  const std::string file = dir_.write("held.bin", "data");
  {
    // This handle stays open to the end of the block. Closing the second reader must not give up
    // the first one's hold, so the exclusive open is still refused after it.
    const auto reader = os_.openFile(file.c_str(), FileShare::Read);
    ASSERT_TRUE(reader);
    auto secondReader = os_.openFile(file.c_str(), FileShare::Read);
    ASSERT_TRUE(secondReader);
    EXPECT_EQ(secondReader.value.close(), error::kSuccess);
    EXPECT_EQ(os_.openFile(file.c_str(), FileShare::None).error, error::kSharingViolation);
  }
  // Succeeds only because the block above has ended and released its reader. The result is kept in
  // a variable so that the file is still held at the next open.
  const auto exclusive = os_.openFile(file.c_str(), FileShare::None);
  ASSERT_TRUE(exclusive);
  EXPECT_EQ(os_.openFile(file.c_str(), FileShare::Read).error, error::kSharingViolation);
}

TEST_F(FilesTest, ReadsUpToTheEndAndGivesChunksAtAnyOffset) {
  const std::string file = dir_.write("data.bin", std::string("abc\0def", 7));
  auto opened = os_.openFile(file.c_str(), FileShare::Read);
  ASSERT_TRUE(opened);
  UniqueFile handle = std::move(opened.value);

  char buffer[16] = {};
  const auto got = os_.readFile(handle.get(), buffer, sizeof buffer);
  ASSERT_TRUE(got);
  EXPECT_EQ(got.value, 7U);
  EXPECT_EQ(os_.fileSize(handle.get()).value, 7U);

  auto mapping = os_.createFileMapping(handle.get(), 7, 4);
  ASSERT_TRUE(mapping);
  UniqueFileMapping mappingHandle = std::move(mapping.value);
  for (const std::size_t offset : {std::size_t{0}, std::size_t{3}}) {
    auto view = os_.mapView(mappingHandle.get(), offset, 4);
    ASSERT_TRUE(view);
    UniqueView viewHandle = std::move(view.value);
    ASSERT_EQ(viewHandle.get().size, 4U);
    EXPECT_EQ(std::memcmp(viewHandle.get().data, "abc\0def" + offset, 4), 0) << offset;
    EXPECT_EQ(viewHandle.close(), error::kSuccess);
  }

  EXPECT_EQ(mappingHandle.close(), error::kSuccess);
  EXPECT_EQ(handle.close(), error::kSuccess);
  EXPECT_EQ(handle.close(), error::kSuccess) << "a second close has nothing to release";
}

// Past the first allocation granularity of Windows, at an offset that is no multiple of it.
TEST_F(FilesTest, ChunksFarIntoAFileShowItsBytes) {
  std::string content(std::size_t{300} << 10, '\0');
  std::mt19937 bytes(7);
  for (char& c : content) c = static_cast<char>(bytes());
  const std::string path = dir_.write("large.bin", content);
  const UniqueFile file(os_.openFile(path.c_str(), FileShare::Read).value);
  const UniqueFileMapping mapping(os_.createFileMapping(file.get(), content.size(), 4096).value);
  ASSERT_TRUE(mapping.valid());
  for (const std::size_t offset :
       {std::size_t{65536}, std::size_t{65537} * 3, content.size() - 5}) {
    const std::size_t wanted = std::min<std::size_t>(4096, content.size() - offset);
    const auto view = os_.mapView(mapping.get(), offset, wanted);
    ASSERT_TRUE(view) << offset;
    const UniqueView& held = view.value;
    ASSERT_EQ(held.get().size, wanted);
    EXPECT_EQ(std::memcmp(held.get().data, content.data() + offset, wanted), 0) << offset;
  }
}

#ifndef _WIN32
// Nothing keeps a writer from cutting a file short on POSIX: a chunk then holds what is
// left, where a mapping of the file would raise SIGBUS.
TEST_F(FilesTest, AChunkOfAFileCutShortHoldsWhatIsLeft) {
  const std::string path = dir_.write("cut.bin", std::string(8192, 'x'));
  const UniqueFile file(os_.openFile(path.c_str(), FileShare::Read).value);
  const UniqueFileMapping mapping(os_.createFileMapping(file.get(), 8192, 8192).value);
  ASSERT_TRUE(mapping.valid());
  ASSERT_EQ(::truncate(path.c_str(), 100), 0);
  const auto view = os_.mapView(mapping.get(), 0, 8192);
  ASSERT_TRUE(view);
  EXPECT_EQ(view.value.get().size, 100U);
  EXPECT_EQ(os_.mapView(mapping.get(), 4096, 4096).value.get().size, 0U);
}

// The library's own storage serves one mapping object at a time; one made while it is held,
// as by a call that overlaps another, reads into storage of its own.
TEST_F(FilesTest, MappingObjectsHeldTogetherKeepTheirOwnBytes) {
  const std::string first = dir_.write("first.bin", std::string(5000, '1'));
  const std::string second = dir_.write("second.bin", std::string(3000, '2'));
  const UniqueFile firstFile(os_.openFile(first.c_str(), FileShare::Read).value);
  const UniqueFile secondFile(os_.openFile(second.c_str(), FileShare::Read).value);
  const UniqueFileMapping firstMapping(
      os_.createFileMapping(firstFile.get(), 5000, 256 << 10).value);
  const UniqueFileMapping secondMapping(
      os_.createFileMapping(secondFile.get(), 3000, 256 << 10).value);
  const auto firstView = os_.mapView(firstMapping.get(), 0, 5000);
  const auto secondView = os_.mapView(secondMapping.get(), 0, 3000);
  ASSERT_TRUE(firstView);
  ASSERT_TRUE(secondView);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(firstView.value.get().data), 5000),
            std::string(5000, '1'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(secondView.value.get().data), 3000),
            std::string(3000, '2'));
}
#endif

}  // namespace
}  // namespace vantrel::platform
