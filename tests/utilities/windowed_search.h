#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "utilities/window_source.h"

namespace vantrel::test {

// A text served as a file in windows of a chosen size, each in a heap block of exactly its
// size, so that the sanitizers see a read past a window's end.
class StringWindows final : public utilities::WindowSource {
 public:
  StringWindows(std::string_view text, std::size_t windowSize)
      : text_(text), windowSize_(windowSize) {}

  std::optional<std::span<const unsigned char>> window(std::uint64_t offset) override;
  [[nodiscard]] std::size_t windowSize() const override { return windowSize_; }

 private:
  std::string_view text_;
  std::size_t windowSize_;
  std::unique_ptr<unsigned char[]> block_;
};

// The result code and the output buffer that the search over windows of windowSize (at
// least the marker's size and one) gives a caller, as SubStringFind turns them out.
struct WindowedSeen {
  int result = 0;
  std::string out;
  bool operator==(const WindowedSeen&) const = default;
};
WindowedSeen windowedSearch(const std::string& file, const std::string& marker, int outSize,
                            bool withErrBuf, bool wholeString, std::size_t windowSize);

}  // namespace vantrel::test
