#pragma once

namespace vantrel::test {

// An SQLite file system over the default one whose writes fail once a given number of
// them have been made, as on a full disk or a failing device. It is the default file
// system while it lives, so the engine opens every database through it. One at a time.
class FailingVfs {
 public:
  enum class Failure { DiskFull, IoError };

  FailingVfs(int writesAllowed, Failure failure);
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;
  ~FailingVfs();

  [[nodiscard]] bool failed() const;
};

}  // namespace vantrel::test
