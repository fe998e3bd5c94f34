// Inputs far outside what a host sends: each must give its stated result or a report cut
// to its buffer, never a crash or a write past a buffer (the sanitizer build watches).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/guarded_output.h"
#include "support/recording_platform.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using namespace std::string_literals;
using test::GuardedOutput;

constexpr std::size_t kMessageCapacity = 799;

std::string access2000Header() {
  std::string header(25, '\0');
  header[20] = '\x01';
  return header;
}

TEST(HostileInput, PathsOfFourThousandAndMoreCharacters) {
  const test::RecordingPlatform platform;
  const test::TempDir dir;
  const std::string tooLong = dir.file(std::string(5000, 'p'));

  EXPECT_EQ(IsDbFormatAccess2000(tooLong.c_str(), nullptr), 0);

  GuardedOutput out(32);
  GuardedOutput err(64);
  EXPECT_EQ(
      SubStringFind("KEY", tooLong.c_str(), out.data(), out.size(), err.data(), err.size(), 0), -2);
  EXPECT_EQ(err.text(), ("Unable to open file \"" + tooLong).substr(0, 63));

  GuardedOutput date(16);
  EXPECT_EQ(GetFileInfoExt(tooLong.c_str(), 2, date.data(), 16), -1);

  GuardedOutput unregisterErr(100);
  EXPECT_EQ(static_cast<unsigned>(UnregisterInprocServer(tooLong.c_str(), unregisterErr.data(),
                                                         unregisterErr.size())),
            0x80004005U);
  EXPECT_EQ(unregisterErr.text(), ("File not found: " + tooLong).substr(0, 99));

  for (const GuardedOutput* buffer : {&out, &err, &date, &unregisterErr}) {
    EXPECT_TRUE(buffer->guardsIntact());
  }
  EXPECT_TRUE(platform.boxes.empty());
}

#ifndef _WIN32
// A folder inside `root` whose path is `length` characters long, made of names of at most
// 200 characters.
std::filesystem::path deepFolder(const std::filesystem::path& root, std::size_t length) {
  std::filesystem::path folder = root;
  while (folder.string().size() + 201 < length) folder /= std::string(200, 'd');
  folder /= std::string(length - folder.string().size() - 1, 'e');
  std::filesystem::create_directories(folder);
  return folder;
}

// Linux takes paths of up to 4,095 characters; Windows' 8-bit calls far fewer.
TEST(HostileInput, ExistingFilesUnderVeryLongPaths) {
  const test::RecordingPlatform platform;
  const test::TempDir dir;
  const std::filesystem::path folder = deepFolder(dir.path(), 4000);
  const std::string db = (folder / "db.mdb").string();
  dir.write(std::filesystem::relative(db, dir.path()).string(), access2000Header() + "KEY=1\0"s);
  ASSERT_GT(db.size(), 3900U);

  EXPECT_EQ(IsDbFormatAccess2000(db.c_str(), nullptr), 1);
  GuardedOutput out(8);
  EXPECT_EQ(SubStringFind("KEY", db.c_str(), out.data(), out.size(), nullptr, 0, 1), 0);
  EXPECT_EQ(out.text(), "KEY=1");

  // The folder itself is refused: the report names it, cut to the message buffer.
  EXPECT_EQ(IsDbFormatAccess2000(folder.string().c_str(), nullptr), 0);
  ASSERT_EQ(platform.boxes.size(), 1U);
  EXPECT_EQ(platform.boxes[0].text,
            "Access to " + folder.string().substr(0, kMessageCapacity - 10));
}
#endif

TEST(HostileInput, PathsWithLineBreaksAndHighBytes) {
  const test::RecordingPlatform platform;
  const test::TempDir dir;
  std::vector<std::string> names = {"caf\xE9 \xFF\x80.mdb"};
#ifndef _WIN32
  names.emplace_back("line\nbreak\r.mdb");  // no Windows name holds these
#endif
  for (const auto& name : names) {
    const std::string db = dir.write(name, access2000Header() + "\xE9KEY\xFF\0"s);
    EXPECT_EQ(IsDbFormatAccess2000(db.c_str(), nullptr), 1) << name;
    GuardedOutput out(16);
    EXPECT_EQ(SubStringFind("\xE9KEY", db.c_str(), out.data(), out.size(), nullptr, 0, 1), 0);
    EXPECT_EQ(out.text(), "\xE9KEY\xFF") << name;
    EXPECT_TRUE(out.guardsIntact());
  }
  EXPECT_TRUE(platform.boxes.empty());
}

TEST(HostileInput, MarkerLongerThanTheFile) {
  const test::TempDir dir;
  const std::string path = dir.write("short.txt", "KEY");
  for (const std::size_t length : {4U, 5000U}) {
    const std::string marker = "KEY" + std::string(length - 3, 'x');
    for (const bool whole : {false, true}) {
      GuardedOutput out(16);
      GuardedOutput err(900);
      EXPECT_EQ(SubStringFind(marker.c_str(), path.c_str(), out.data(), out.size(), err.data(),
                              err.size(), whole ? 1 : 0),
                -1);
      const std::string expected = "String \"" + marker + "\" not found in file " + path + ".";
      EXPECT_EQ(err.text(), expected.substr(0, kMessageCapacity)) << length;
      EXPECT_EQ(out.text(), "");
      EXPECT_TRUE(out.guardsIntact() && err.guardsIntact());
    }
  }
}

TEST(HostileInput, KeyOfAMegabyte) {
  std::string key(1 << 20, '\0');
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(1 + i % 255);
  for (const std::string& text : {"s"s, std::string(70000, 'T')}) {
    GuardedOutput scrambled(2 * text.size() + 1);
    ASSERT_EQ(EncryptString(text.c_str(), key.c_str(), scrambled.data()), 0);
    EXPECT_EQ(scrambled.text().size(), 2 * text.size());
    GuardedOutput restored(text.size() + 1);
    EXPECT_EQ(DecryptString(scrambled.text().c_str(), key.c_str(), restored.data()), 0);
    EXPECT_EQ(restored.text(), text);
    EXPECT_TRUE(scrambled.guardsIntact() && restored.guardsIntact());
  }
  // A megabyte of scrambled text that is not valid: the empty text, nothing more.
  GuardedOutput plain(key.size() / 2 + 1);
  EXPECT_EQ(DecryptString(std::string(key.size(), 'z').c_str(), key.c_str(), plain.data()), -1);
  EXPECT_EQ(plain.text(), "");
  EXPECT_TRUE(plain.guardsIntact());
}

// Text where the Schema table holds numbers, and a path far longer than any file system
// takes: each database export ends with a result and at most one report, its outputs
// within their buffers.
TEST(HostileInput, DatabaseExportsOverTextForNumbersAndOverlongPaths) {
  const test::RecordingPlatform platform;
  const test::TempDir dir;
  const std::string textual = test::createExampleDatabase(dir.file("textual.db"));
  test::createDatabase(textual,
                       "DELETE FROM Schema; INSERT INTO Schema VALUES "
                       "('DB_VERSION', 'eight', '129x', 'build', x'00ff'),"
                       "('MIN_KVWIN_VERSION', 5.5, NULL, NULL, NULL);");
  const std::string tooLong = dir.file(std::string(5000, 'p') + ".db");
  for (const std::string& db : {textual, tooLong}) {
    SCOPED_TRACE(db.substr(0, 80));
    const int expected = db == textual ? 0 : -1;
    int numbers[5] = {};
    GuardedOutput buildType(64);
    EXPECT_EQ(GetDbVersionNumbersV2(db.c_str(), &numbers[0], &numbers[1], &numbers[2],
                                    buildType.data(), &numbers[3], &numbers[4], nullptr),
              expected);
    GuardedOutput minSysVer(16);
    EXPECT_EQ(GetAlgMinSysVer(db.c_str(), minSysVer.data(), 16, 0, nullptr), expected);
    const std::string algDir = dir.path().string();
    EXPECT_EQ(UpdateDbForInstalledAlgs(db.c_str(), algDir.c_str(), 0, 1, nullptr), expected);
    EXPECT_TRUE(buildType.guardsIntact() && minSysVer.guardsIntact());
    for (const auto& box : platform.boxes) EXPECT_LE(box.text.size(), kMessageCapacity);
  }
  // Three failing exports over the long path, three reports; none over the text.
  EXPECT_EQ(platform.boxes.size(), 3U);
}

}  // namespace
}  // namespace vantrel
