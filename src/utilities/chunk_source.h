#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantrel::utilities {

// A file's bytes, one chunk at a time: asking for a chunk may end the one before.
class ChunkSource {
 public:
  ChunkSource() = default;
  ChunkSource(const ChunkSource&) = delete;
  ChunkSource& operator=(const ChunkSource&) = delete;

  // The bytes from offset on, chunkSize() of them, fewer only where the file ends (empty
  // from its end on); none when the chunk cannot be had.
  virtual std::optional<std::span<const unsigned char>> chunk(std::uint64_t offset) = 0;
  [[nodiscard]] virtual std::size_t chunkSize() const = 0;
  virtual ~ChunkSource() = default;
};

}  // namespace vantrel::utilities
