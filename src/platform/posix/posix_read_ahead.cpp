#include "platform/posix/posix_read_ahead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

// Below this, starting threads would cost a noticeable share of the pass.
constexpr std::uint64_t kMinimumViewSize = std::uint64_t{16} << 20;
// Small enough that a reader which stops early leaves the helpers little to finish.
constexpr std::size_t kBlockSize = std::size_t{2} << 20;

}  // namespace

std::unique_ptr<ViewReadAhead> PosixPlatform::readAhead(MappedView view) {
  return PosixReadAhead::start(view);
}

std::unique_ptr<ViewReadAhead> PosixReadAhead::start(MappedView view) noexcept {
  if (view.size < kMinimumViewSize) return nullptr;
  std::unique_ptr<PosixReadAhead> help(new (std::nothrow) PosixReadAhead(view));
  if (help == nullptr || help->helperCount_ == 0) return nullptr;
  return help;
}

PosixReadAhead::PosixReadAhead(MappedView view)
    : view_(view), pageSize_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
  // The reader keeps one core; a machine that reports none still gets one helper.
  const unsigned cores = std::thread::hardware_concurrency();
  const std::size_t wanted = std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, kMaxHelpers);
  try {
    for (; helperCount_ < wanted; ++helperCount_) {
      helpers_.at(helperCount_) = std::thread([this] { faultInBlocks(); });
    }
  } catch (const std::system_error&) {
    // Fewer helpers help less; the reader does not depend on any.
  }
}

PosixReadAhead::~PosixReadAhead() {
  readerDone_.store(true, std::memory_order_relaxed);
  for (std::size_t i = 0; i < helperCount_; ++i) helpers_.at(i).join();

  // The threads of the dropping are new ones: the faulting threads may end at any time.
  const std::size_t parts = helperCount_ + 1;
  std::size_t started = 0;
  try {
    for (; started < helperCount_; ++started) {
      helpers_.at(started) = std::thread([this, started, parts] { dropPart(started + 1, parts); });
    }
  } catch (const std::system_error&) {
    for (std::size_t part = started + 1; part < parts; ++part) dropPart(part, parts);
  }
  dropPart(0, parts);
  for (std::size_t i = 0; i < started; ++i) helpers_.at(i).join();
}

void PosixReadAhead::faultInBlocks() {
  const auto size = static_cast<std::size_t>(view_.size);
  while (!readerDone_.load(std::memory_order_relaxed)) {
    const std::size_t start = nextBlock_.fetch_add(kBlockSize, std::memory_order_relaxed);
    if (start >= size) return;
    const std::size_t end = std::min(size, start + kBlockSize);
    // One read per page is one fault per page not yet present; the value is not wanted.
    const volatile unsigned char* bytes = view_.data;
    for (std::size_t at = start; at < end; at += pageSize_) static_cast<void>(bytes[at]);
  }
}

void PosixReadAhead::dropPart(std::size_t part, std::size_t parts) const {
  const auto size = static_cast<std::size_t>(view_.size);
  const std::size_t pages = (size + pageSize_ - 1) / pageSize_;
  const std::size_t partSize = (pages + parts - 1) / parts * pageSize_;
  const std::size_t start = part * partSize;
  if (start >= size) return;
  // The view is read-only and private, so dropping its entries loses nothing: a page read
  // again would come back from the page cache.
  void* address = const_cast<unsigned char*>(  // NOLINT(cppcoreguidelines-pro-type-const-cast)
      view_.data + start);
  static_cast<void>(::madvise(address, std::min(partSize, size - start), MADV_DONTNEED));
}

}  // namespace vantrel::platform
