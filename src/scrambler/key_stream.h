#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "scrambler/working_buffer.h"

namespace vantrel::scrambler {

// `length` bytes of the key repeated from its start, so a longer key contributes only its
// first `length` bytes; none when memory runs out. The key must not be empty.
std::optional<WorkingBuffer> buildKeyStream(std::span<const std::uint8_t> key,
                                            std::size_t length) noexcept;

}  // namespace vantrel::scrambler
