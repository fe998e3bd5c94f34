#include "scrambler/working_buffer.h"

#include <atomic>
#include <new>

namespace vantrel::scrambler {
namespace {

// Atomic because scrambler calls may run on several threads at once.
std::atomic<AllocationHook> allocationHook{nullptr};

}  // namespace

std::optional<WorkingBuffer> WorkingBuffer::allocate(std::size_t size) noexcept {
  const AllocationHook hook = allocationHook.load();
  if (hook != nullptr && !hook(size)) return std::nullopt;
  std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
  if (!data) return std::nullopt;
  return WorkingBuffer(std::move(data), size);
}

void setAllocationHook(AllocationHook hook) noexcept { allocationHook.store(hook); }

}  // namespace vantrel::scrambler
