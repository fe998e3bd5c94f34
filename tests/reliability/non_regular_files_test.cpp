// FIFOs, sockets and devices as the paths of every export that opens a file: each must fail
// at once, as real processes see it, never wait for a writer or read for ever.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

constexpr auto kFail = static_cast<int>(0x80004005U);

// Runs the call in a child process, so that a call that blocks fails the test instead of
// holding it up: true when the child ended by itself within the limit.
bool endsWithin(std::chrono::milliseconds limit, const std::function<void()>& call) {
  const pid_t child = ::fork();
  if (child == 0) {
    call();
    ::_exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A listening socket's file, removed with its folder.
class SocketFile {
 public:
  explicit SocketFile(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = fd_ >= 0 &&
             ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(fd_, 1) == 0;
  }
  SocketFile(const SocketFile&) = delete;
  SocketFile& operator=(const SocketFile&) = delete;
  ~SocketFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(NonRegularFiles, EveryExportFailsAtOnce) {
  const test::TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = dir.file("socket");
  const SocketFile socket(socketPath);
  ASSERT_TRUE(socket.bound());

  for (const std::string& path : {fifo, socketPath, std::string("/dev/zero")}) {
    const struct {
      const char* name;
      std::function<void()> call;
    } exports[] = {
        {"SubStringFind",
         [&] {
           char out[16] = {};
           char err[256] = {};
           EXPECT_EQ(SubStringFind("KEY", path.c_str(), out, 16, err, 256, 1), -2);
           EXPECT_EQ(std::string(err), "Unable to open file \"" + path + "\"");
         }},
        {"IsDbFormatAccess2000",
         [&] {
           const test::RecordingPlatform platform;
           EXPECT_EQ(IsDbFormatAccess2000(path.c_str(), nullptr), 0);
           ASSERT_EQ(platform.boxes.size(), 1U);
           EXPECT_EQ(platform.boxes[0].text.rfind("Access to " + path + " was denied.", 0), 0U)
               << platform.boxes[0].text;
         }},
        {"GetDbVersionNumbers",
         [&] {
           const test::RecordingPlatform platform;
           int numbers[4] = {};
           EXPECT_EQ(GetDbVersionNumbers(path.c_str(), &numbers[0], &numbers[1], &numbers[2],
                                         &numbers[3], nullptr),
                     -1);
           ASSERT_EQ(platform.boxes.size(), 1U);
           EXPECT_NE(platform.boxes[0].text.find("not a regular file"), std::string::npos)
               << platform.boxes[0].text;
         }},
        {"UnregisterInprocServer",
         [&] {
           char err[256] = {};
           EXPECT_EQ(UnregisterInprocServer(path.c_str(), err, 256), kFail);
           EXPECT_EQ(std::string(err), "Unable to load library: " + path);
         }},
    };
    for (const auto& e : exports) {
      SCOPED_TRACE(std::string(e.name) + " on " + path);
      ASSERT_TRUE(endsWithin(std::chrono::seconds(1), [&] { e.call(); })) << "blocked or died";
      e.call();  // here, once it is known to end, for its results
    }
  }
}

}  // namespace
}  // namespace vantrel
