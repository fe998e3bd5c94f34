#include "scrambler/key_stream.h"

#include <algorithm>

#include "frame/assertion.h"

namespace vantrel::scrambler {

std::optional<WorkingBuffer> buildKeyStream(std::span<const std::uint8_t> key,
                                            std::size_t length) noexcept {
  VANTREL_ASSERT(!key.empty());
  auto stream = WorkingBuffer::allocate(length);
  if (!stream) return std::nullopt;
  auto out = stream->bytes();
  while (!out.empty()) {
    const std::size_t chunk = std::min(key.size(), out.size());
    std::copy_n(key.begin(), chunk, out.begin());
    out = out.subspan(chunk);
  }
  return stream;
}

}  // namespace vantrel::scrambler
