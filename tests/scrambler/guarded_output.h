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

  explicit GuardedOutput(std::size_t size) : bytes_(size + kGuardSize, kPreset) {}

  char* data() { return bytes_.data(); }
  [[nodiscard]] const std::string& contents() const { return bytes_; }

  // The contents after a call that wrote `text` and its zero and nothing else.
  [[nodiscard]] std::string holding(std::string_view text) const {
    std::string expected(text);
    expected += '\0';
    expected.resize(bytes_.size(), kPreset);
    return expected;
  }

  [[nodiscard]] std::string untouched() const {
    std::string preset(bytes_.size(), kPreset);
    return preset;
  }

  // The zero-terminated text at the start of the buffer.
  [[nodiscard]] std::string text() const { return bytes_.substr(0, bytes_.find('\0')); }

 private:
  std::string bytes_;
};

}  // namespace vantrel::test
