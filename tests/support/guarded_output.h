#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::test {

// An output buffer of the size a call may fill, then guard bytes; all preset to one byte
// so that any write outside the contract shows.
class GuardedOutput {
 public:
  static constexpr char kPreset = '\x5A';
  static constexpr std::size_t kGuardSize = 16;

  explicit GuardedOutput(std::size_t size, char fill = kPreset)
      : size_(size), fill_(fill), bytes_(size + kGuardSize, fill) {}

  char* data() { return bytes_.data(); }
  // The caller's part, as the exports take its size.
  [[nodiscard]] int size() const { return static_cast<int>(size_); }
  [[nodiscard]] const std::string& contents() const { return bytes_; }
  [[nodiscard]] std::string inside() const { return bytes_.substr(0, size_); }

  // The contents after a call that wrote `text` and its zero and nothing else.
  [[nodiscard]] std::string holding(std::string_view text) const {
    std::string expected(text);
    expected += '\0';
    expected.resize(bytes_.size(), fill_);
    return expected;
  }

  [[nodiscard]] std::string untouched() const {
    std::string preset(bytes_.size(), fill_);
    return preset;
  }

  // The zero-terminated text at the start of the buffer.
  [[nodiscard]] std::string text() const { return bytes_.substr(0, bytes_.find('\0')); }

  [[nodiscard]] bool guardsIntact() const {
    return bytes_.compare(size_, std::string::npos, std::string(kGuardSize, fill_)) == 0;
  }

 private:
  std::size_t size_;
  char fill_;
  std::string bytes_;
};

}  // namespace vantrel::test
