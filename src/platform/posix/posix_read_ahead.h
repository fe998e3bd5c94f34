#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include "platform/platform.h"

namespace vantrel::platform {

// On a file in the page cache, one pass over a view costs less in reading than in having
// the kernel enter every page in the page tables and, when unmapping, take each out again.
// Helper threads fault the pages in ahead of the reader, and at the end the entries are
// dropped from several threads at once, so that unmapping finds nothing left to do.
class PosixReadAhead final : public ViewReadAhead {
 public:
  // Null for a view too small to gain, or when not even one helper can be started.
  static std::unique_ptr<ViewReadAhead> start(MappedView view) noexcept;

  PosixReadAhead(const PosixReadAhead&) = delete;
  PosixReadAhead& operator=(const PosixReadAhead&) = delete;
  ~PosixReadAhead() override;

 private:
  static constexpr std::size_t kMaxHelpers = 3;

  explicit PosixReadAhead(MappedView view);
  void faultInBlocks();
  void dropPart(std::size_t part, std::size_t parts) const;

  MappedView view_;
  std::size_t pageSize_;
  std::atomic<std::size_t> nextBlock_{0};
  std::atomic<bool> readerDone_{false};
  std::array<std::thread, kMaxHelpers> helpers_;
  std::size_t helperCount_ = 0;
};

}  // namespace vantrel::platform
