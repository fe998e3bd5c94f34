#include "scrambler/working_buffer.h"

#include <new>

namespace vantrel::scrambler {

std::optional<WorkingBuffer> WorkingBuffer::allocate(std::size_t size) noexcept {
  AllocationGate* const gate = frame::Seam<AllocationGate>::installed();
  if (gate != nullptr && !gate->allows(size)) return std::nullopt;
  std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
  if (!data) return std::nullopt;
  return WorkingBuffer(std::move(data), size);
}

}  // namespace vantrel::scrambler
