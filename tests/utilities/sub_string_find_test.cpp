#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frame/scratch_buffers.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "utilities/search_call.h"

namespace vantrel {
namespace {

using namespace std::string_literals;
using platform::ErrorCode;
using platform::Handle;
using platform::MappedView;
using platform::Outcome;
using platform::UniqueFile;
using platform::UniqueFileMapping;
using platform::UniqueView;
using test::padded;

// Both texts come with result -3, and in these tests only where the caller gives an error buffer.
constexpr const char* kTooLarge = "String too large for buffer passed in.";
constexpr const char* kNoTerminator = "String found but missing null terminator in file";

std::string notFound(const std::string& marker, const std::string& path) {
  return "String \"" + marker + "\" not found in file " + path + ".";
}

struct SearchCase {
  const char* name;
  // The whole file, with no terminator added. The s suffix on a literal keeps its written zero
  // bytes, which a plain literal would end at.
  std::string file;
  std::string marker;
  int outSize;
  std::optional<int> errSize;  // none: no error buffer
  unsigned char wholeString;
  int result;
  // The text before padding; the test extends it with zero bytes to outSize, so a failed search
  // must leave a zeroed buffer, not stale bytes.
  std::string out;
  std::string err;  // "{not found}" stands for the not-found text of marker and path
};

TEST(SubStringFind, GivesTheMarkerOrItsWholeTextByTheCandidateRules) {
  const test::RecordingPlatform platform;
  const test::TempDir dir;
  const std::string nf = "{not found}";
  // Taken together, the rows say that a marker counts only with a byte after it: "xxKEY" gives -1,
  // "xxKEY!" gives 0. Marker-only mode cuts the marker to the buffer, while whole-string mode
  // needs the text and its terminator to fit: "KEY=42" takes 7 bytes, and 6 are too few. With an
  // error buffer the first candidate that is too large or unterminated ends the search with -3;
  // without one the search moves on, and gives -1 if no later candidate serves.
  const SearchCase cases[] = {
      {"marker at offset 0", "KEY=1\0"s, "KEY", 16, 64, 0, 0, "KEY", ""},
      {"marker ending on the last byte", "xxKEY", "KEY", 16, 64, 0, -1, "", nf},
      {"the same, whole-string mode", "xxKEY", "KEY", 16, 64, 1, -1, "", nf},
      {"one byte after the marker", "xxKEY!", "KEY", 16, 64, 0, 0, "KEY", ""},
      {"one-byte file", "a", "a", 16, 64, 0, -1, "", nf},
      {"overlapping occurrence", "aaab=1\0"s, "aab", 16, 64, 1, 0, "aab=1", ""},
      {"bytes compared as they stand", "\x80\xE9t\xE9\xFF\0"s, "\xE9t\xE9", 16, 64, 1, 0,
       "\xE9t\xE9\xFF", ""},
      {"empty marker, marker-only", "ab\0cd\0"s, "", 16, 64, 0, 0, "", ""},
      {"empty marker, whole string", "ab\0cd\0"s, "", 16, 64, 1, 0, "", ""},
      {"empty marker on a zero last byte", "ab\0"s, "", 16, 64, 1, 0, "", ""},
      {"empty marker, no zero byte", "abc", "", 16, 64, 0, -1, "", nf},
      {"marker cut to outSize - 1", "xMARKER!", "MARKER", 4, 64, 0, 0, "MAR", ""},
      {"marker into a one-byte buffer", "xMARKER!", "MARKER", 1, 64, 0, 0, "", ""},
      {"marker just fitting", "xMARKER!", "MARKER", 7, 64, 0, 0, "MARKER", ""},
      {"whole text fitting exactly", "xKEY=42\0"s, "KEY", 7, 64, 1, 0, "KEY=42", ""},
      {"whole text a byte too large", "xKEY=42\0"s, "KEY", 6, 64, 1, -3, "", kTooLarge},
      {"too large, no error buffer", "xKEY=42\0"s, "KEY", 6, std::nullopt, 1, -1, "", ""},
      {"first too large, error buffer", "KEY=long value\0KEY=1\0"s, "KEY", 6, 64, 1, -3, "",
       kTooLarge},
      {"first too large, a later one fits", "KEY=long value\0KEY=1\0"s, "KEY", 6, std::nullopt, 1,
       0, "KEY=1", ""},
      {"any non-zero mode byte", "xKEY=42\0"s, "KEY", 16, 64, 0x80, 0, "KEY=42", ""},
      {"no terminator, error buffer", "xxKEY=abc", "KEY", 16, 64, 1, -3, "", kNoTerminator},
      {"no terminator, no error buffer", "xxKEY=abc", "KEY", 16, std::nullopt, 1, -1, "", ""},
      {"not-found text cut", "abc", "KEY", 16, 10, 0, -1, "", "String \"K"},
      {"constant text cut", "xxKEY=abc", "KEY", 16, 7, 1, -3, "", "String"},
      {"one-byte error buffer", "abc", "KEY", 16, 1, 0, -1, "", ""},
      {"empty file", "", "KEY", 16, 64, 0, -3, "", "Bad file size returned for file: \"{path}\""},
  };
  for (const auto& c : cases) {
    // The case name doubles as the file name, so it must be valid as one and differ from the
    // others.
    const std::string path = dir.write(c.name, c.file);
    std::string err = c.err == nf ? notFound(c.marker, path) : c.err;
    // The path is known only once the file is written, so it is put in here; 6 is the length of
    // "{path}".
    if (const auto at = err.find("{path}"); at != std::string::npos) err.replace(at, 6, path);
    const auto seen = test::callSubStringFind(c.marker, path, c.outSize, c.errSize, c.wholeString);
    EXPECT_EQ(seen.result, c.result) << c.name;
    EXPECT_EQ(seen.out, padded(c.out, static_cast<std::size_t>(c.outSize))) << c.name;
    if (c.errSize) {
      EXPECT_EQ(seen.err, padded(err, static_cast<std::size_t>(*c.errSize))) << c.name;
    }
  }
  EXPECT_TRUE(platform.boxes.empty());
}

// Resuming one byte after a rejected candidate: for a marker of two equal letters in a run
// of k of them, a buffer of m bytes (3 <= m <= k) takes the run's last m - 1 letters.
TEST(SubStringFind, RunOfLettersGivesItsTailThatFits) {
  const test::TempDir dir;
  const std::string path = dir.write("run", "aaaaaa\0"s);
  // With 4 bytes, offsets 0, 1 and 2 are rejected, as their texts have 6, 5 and 4 letters, and
  // offset 3 gives "aaa" and its terminator. With 2 bytes even the shortest candidate, "aa", lacks
  // room for the terminator, hence -1.
  const struct {
    int outSize;
    int result;
    std::string out;
  } cases[] = {{2, -1, ""}, {3, 0, "aa"}, {4, 0, "aaa"}, {6, 0, "aaaaa"}, {7, 0, "aaaaaa"}};
  for (const auto& c : cases) {
    const auto seen = test::callSubStringFind("aa", path, c.outSize, std::nullopt, 1);
    EXPECT_EQ(seen.result, c.result) << c.outSize;
    EXPECT_EQ(seen.out, padded(c.out, static_cast<std::size_t>(c.outSize))) << c.outSize;
  }
}

TEST(SubStringFind, FileThatCannotBeOpenedGivesMinusTwo) {
  const test::TempDir dir;
  // A folder must fail in the same way as a name that does not exist.
  for (const std::string& path : {dir.file("missing.txt"), dir.path().string()}) {
    const auto seen = test::callSubStringFind("KEY", path, 8, 64, 0);
    EXPECT_EQ(seen.result, -2) << path;
    EXPECT_EQ(seen.out, padded("", 8));
    // The temporary path can make the text longer than the buffer, so the expected text is cut by
    // the same rule.
    EXPECT_EQ(seen.err, padded("Unable to open file \"" + path + "\"", 64));
  }
}

// The worst inputs of a naive search, at sizes a test can afford; the benchmarks time them.
TEST(SubStringFind, LongRunsWithoutTheMarkerOrATerminator) {
  const test::TempDir dir;
  // At most positions in the run, 1000 letters match before the final "b" fails, which costs a
  // naive search about a thousand compares per byte.
  const std::string marker = std::string(1000, 'a') + "b";
  const std::string run = std::string(1 << 20, 'a');
  const std::string runPath = dir.write("run", run);
  EXPECT_EQ(test::callSubStringFind(marker, runPath, 8, std::nullopt, 0).result, -1);
  // The "!" gives the marker the following byte it needs to count as found.
  const std::string endsWithMarker = dir.write("ends", run + marker + "!");
  EXPECT_EQ(test::callSubStringFind(marker, endsWithMarker, 8, std::nullopt, 0).result, 0);

  // No candidate in this run has a terminator. Without an error buffer all of them are rejected,
  // giving -1; with one, the first ends the search with the terminator text.
  EXPECT_EQ(test::callSubStringFind("aa", runPath, 8, std::nullopt, 1).result, -1);
  EXPECT_EQ(test::callSubStringFind("aa", runPath, 8, 64, 1).err, padded(kNoTerminator, 64));
  const std::string terminated = dir.write("terminated", run + "\0"s);
  // The run's last seven letters and the terminator fill the 8 bytes, so about a million earlier
  // candidates are rejected first.
  EXPECT_EQ(test::callSubStringFind("aa", terminated, 8, std::nullopt, 1).out,
            padded("aaaaaaa", 8));
}

// A file larger than a 32-bit size and than a 32-bit host's address space, sparse where the
// file system can: searched chunk by chunk, each view released before the next.
TEST(SubStringFind, MarkerNearTheEndOfAFiveGibibyteFile) {
  const test::TempDir dir;
  const std::string path = dir.file("huge.bin");
  // 5,368,709,120 bytes, past the 4,294,967,296 that 32 bits can count; an offset cut to 32 bits
  // would miss the marker.
  constexpr std::uintmax_t kFiveGiB = std::uintmax_t{5} << 30;
  {
    // The inner block closes the stream, so its bytes are in the file before the resize.
    std::ofstream out(path, std::ios::binary);
    out << "head";
  }
  // The added part reads as zero bytes, so the marker occurs nowhere before the text appended
  // below.
  std::filesystem::resize_file(path, kFiveGiB);
  {
    // Append mode keeps the existing content, which plain output mode would truncate, and puts the
    // marker at exactly 5 GiB.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "KEY=far\0"s;
  }
  const auto seen = test::callSubStringFind("KEY", path, 16, 64, 1);
  EXPECT_EQ(seen.result, 0) << seen.err.value_or("");
  EXPECT_EQ(seen.out, padded("KEY=far", 16));
}

// Counts what the search holds and fails the steps a test names.
class FaultyFilePlatform : public test::RecordingPlatform {
 public:
  // The first three flags fail a step before the real call, so nothing is acquired. The last three
  // let the real release happen and then report it as failed, so a test leaks nothing.
  bool failSize = false;
  bool failMapping = false;
  bool failView = false;
  bool failUnmap = false;
  bool failMappingClose = false;
  bool failFileClose = false;
  // Goes up with each successful acquisition and down with each release, even one reported as
  // failed. A negative value would mean a double release.
  int held = 0;

  Outcome<UniqueFile> openFile(const char* path, platform::FileShare share) override {
    return counted(real_.openFile(path, share));
  }
  Outcome<std::uint64_t> fileSize(Handle file) override {
    if (failSize) return {0, platform::error::kGeneralFailure};
    return real_.fileSize(file);
  }
  Outcome<UniqueFileMapping> createFileMapping(Handle file, std::uint64_t size,
                                               std::size_t viewSize) override {
    if (failMapping) return {{}, platform::error::kNotEnoughMemory};
    return counted(real_.createFileMapping(file, size, viewSize));
  }
  Outcome<UniqueView> mapView(Handle mapping, std::uint64_t offset, std::size_t size) override {
    if (failView) return {{}, platform::error::kNotEnoughMemory};
    return counted(real_.mapView(mapping, offset, size));
  }
  ErrorCode unmapView(MappedView view) override {
    return released(real_.unmapView(view), failUnmap);
  }
  ErrorCode closeFileMapping(Handle mapping) override {
    return released(real_.closeFileMapping(mapping), failMappingClose);
  }
  ErrorCode closeFile(Handle file) override {
    return released(real_.closeFile(file), failFileClose);
  }

 private:
  template <typename T>
  Outcome<T> counted(Outcome<T> outcome) {
    // A failed outcome holds nothing to release later and must not be counted.
    if (outcome) ++held;
    return outcome;
  }
  // The real release has already run when this is entered, since its result is the argument; the
  // flag replaces only the code that is reported.
  ErrorCode released(ErrorCode cause, bool fail) {
    --held;
    return fail ? platform::error::kAccessDenied : cause;
  }
};

TEST(SubStringFind, PreparationFailuresReleaseWhatWasAcquired) {
  const test::TempDir dir;
  const std::string path = dir.write("data.txt", "KEY=1\0"s);
  const struct {
    // A pointer to member lets one loop switch on a different fault for each case.
    bool FaultyFilePlatform::*fault;
    std::string text;
  } cases[] = {
      {&FaultyFilePlatform::failSize, "Bad file size returned for file: \"" + path + "\""},
      {&FaultyFilePlatform::failMapping,
       "Unable to open file map object for file \"" + path + "\""},
      {&FaultyFilePlatform::failView, "Unable to map view of file \"" + path + "\""},
  };
  for (const auto& c : cases) {
    FaultyFilePlatform platform;
    platform.*c.fault = true;
    const auto seen = test::callSubStringFind("KEY", path, 8, 64, 0);
    EXPECT_EQ(seen.result, -3) << c.text;
    EXPECT_EQ(seen.out, padded("", 8));
    EXPECT_EQ(seen.err, padded(c.text, 64));
    // Whichever step failed, what was acquired before it must be released: after a failed view,
    // both the mapping and the file.
    EXPECT_EQ(platform.held, 0) << c.text;

    // The scratch is cleared so that the text found below can only come from the second call, not
    // from the one before it.
    std::fill(std::begin(frame::MessageScratch), std::end(frame::MessageScratch), '\0');
    // Without an error buffer the caller gets no text, yet the message is still composed in the
    // shared scratch.
    test::callSubStringFind("KEY", path, 8, std::nullopt, 0);
    EXPECT_EQ(std::string(frame::MessageScratch), c.text) << "composed without an error buffer";
    EXPECT_TRUE(platform.boxes.empty());
  }
}

TEST(SubStringFind, ReleaseFailuresAreShownAndChangeNothingElse) {
  const test::TempDir dir;
  const std::string path = dir.write("data.txt", "KEY=1\0"s);
  {
    FaultyFilePlatform platform;
    // The three release steps fail together, which shows that one failure does not keep the later
    // ones from being tried.
    platform.failUnmap = platform.failMappingClose = platform.failFileClose = true;
    const auto seen = test::callSubStringFind("KEY", path, 8, 64, 1);
    EXPECT_EQ(seen.result, 0);
    EXPECT_EQ(seen.out, padded("KEY=1", 8));
    // Release failures go to message boxes alone; the error buffer stays empty and the result
    // stays 0.
    EXPECT_EQ(seen.err, padded("", 64));
    ASSERT_EQ(platform.boxes.size(), 3U);
    // The boxes come in release order, the reverse of acquisition: view, mapping, file.
    EXPECT_EQ(platform.boxes[0].text, "Unable to unmap file view for file \"" + path + "\"");
    EXPECT_EQ(platform.boxes[1].text, "FileMap close failed for file \"" + path + "\"");
    EXPECT_EQ(platform.boxes[2].text, "File close failed for file \"" + path + "\"");
    for (const auto& box : platform.boxes) {
      EXPECT_EQ(box.owner, nullptr);
      EXPECT_EQ(box.title, std::nullopt);
      EXPECT_EQ(box.style, 0U);
    }
    EXPECT_EQ(platform.held, 0);
  }
  {
    FaultyFilePlatform platform;
    // The unmap and mapping-close faults are set although neither step should be reached: with no
    // mapping made, a box from either would show a release of something never held.
    platform.failMapping = platform.failUnmap = platform.failMappingClose = true;
    platform.failFileClose = true;
    const auto seen = test::callSubStringFind("KEY", path, 8, 64, 1);
    EXPECT_EQ(seen.result, -3);
    // The box for the failed close must not replace the text of the failure that ended the search.
    EXPECT_EQ(seen.err, padded("Unable to open file map object for file \"" + path + "\"", 64));
    ASSERT_EQ(platform.boxes.size(), 1U) << "only the file was held";
    EXPECT_EQ(platform.boxes[0].text, "File close failed for file \"" + path + "\"");
  }
}

}  // namespace
}  // namespace vantrel
