#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace vantrel::fuzz {

// A caller's output buffer as a heap block of exactly the size the contract allows, so that
// the address sanitizer catches a write one byte past it. Preset to a byte that no export
// writes by chance, to show what was left untouched.
class ExactBuffer {
 public:
  static constexpr char kPreset = '\xA5';

  explicit ExactBuffer(std::size_t size) : bytes_(std::make_unique<char[]>(size)), size_(size) {
    std::fill_n(bytes_.get(), size, kPreset);
  }

  [[nodiscard]] char* data() const { return bytes_.get(); }
  [[nodiscard]] std::size_t size() const { return size_; }

  // Whether every byte from `from` on still holds the preset.
  [[nodiscard]] bool untouchedFrom(std::size_t from) const {
    return std::all_of(bytes_.get() + std::min(from, size_), bytes_.get() + size_,
                       [](char c) { return c == kPreset; });
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

}  // namespace vantrel::fuzz
