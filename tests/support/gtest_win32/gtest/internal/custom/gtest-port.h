#pragma once

// GoogleTest's one use of std::mutex, which the win32 thread model lacks: the Notification
// that starts its own test threads. Everything else of it synchronises through Win32 itself.
#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
