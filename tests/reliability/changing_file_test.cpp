// Another process cuts the searched file short and grows it back while the host searches
// it: on POSIX nothing keeps it out, and a mapping of the file would raise SIGBUS in the host.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

constexpr char kMarker[] = "BUILD=";
constexpr char kText[] = "BUILD=1.2.3";

// Until killed: the file cut to 4 KiB, then grown back to its size with the text near its end.
pid_t startCutting(const std::string& path, off_t size) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int fd = ::open(path.c_str(), O_WRONLY);
  const off_t textAt = size - 100;
  for (;;) {
    static_cast<void>(::ftruncate(fd, 4096));
    ::usleep(200);
    static_cast<void>(::ftruncate(fd, size));
    static_cast<void>(::pwrite(fd, kText, sizeof kText, textAt));
    ::usleep(200);
  }
}

TEST(ChangingFile, SearchesOfAFileCutShortGiveResultsNeverASignal) {
  const test::TempDir dir;
  for (const off_t size : {off_t{1} << 20, off_t{8} << 20}) {
    std::string content(static_cast<std::size_t>(size), 'x');
    content.replace(static_cast<std::size_t>(size) - 100, sizeof kText, kText, sizeof kText);
    const std::string path = dir.write("changing.bin", content);
    const std::string badSize = "Bad file size returned for file: \"" + path + "\"";
    const std::string notFound =
        std::string("String \"") + kMarker + "\" not found in file " + path + ".";
    const pid_t cutter = startCutting(path, size);

    int found = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (int call = 0; call < 300 && std::chrono::steady_clock::now() < end; ++call) {
      const auto whole = static_cast<unsigned char>(call % 2);
      char out[64] = {};
      char err[256] = {};
      const int result =
          SubStringFind(kMarker, path.c_str(), out, sizeof out, err, sizeof err, whole);
      const std::string text(err);
      switch (result) {
        case 0:
          ++found;
          EXPECT_EQ(std::string(out), whole != 0 ? kText : kMarker);
          EXPECT_EQ(text, "");
          break;
        case -1:
          EXPECT_EQ(text, notFound);
          break;
        case -3:
          // Cut before its first read, or between the marker and its terminator.
          EXPECT_TRUE(text == badSize || text == "String found but missing null terminator in file")
              << text;
          break;
        default:
          ADD_FAILURE() << "result " << result << ": " << text;
      }
    }
    ::kill(cutter, SIGKILL);
    ::waitpid(cutter, nullptr, 0);
    RecordProperty("found_of_" + std::to_string(size), found);
  }
}

}  // namespace
}  // namespace vantrel
