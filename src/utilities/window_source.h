#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantrel::utilities {

// A file's bytes, one window at a time: asking for a window may end the one before.
class WindowSource {
 public:
  WindowSource() = default;
  WindowSource(const WindowSource&) = delete;
  WindowSource& operator=(const WindowSource&) = delete;

  // The bytes from offset on, windowSize() of them, fewer only where the file ends (empty
  // from its end on); none when the window cannot be had.
  virtual std::optional<std::span<const unsigned char>> window(std::uint64_t offset) = 0;
  [[nodiscard]] virtual std::size_t windowSize() const = 0;
  virtual ~WindowSource() = default;
};

}  // namespace vantrel::utilities
