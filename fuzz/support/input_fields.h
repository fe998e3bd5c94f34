#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::fuzz {

// Reads zero-terminated texts one after another from a fuzz input, the way the exports
// receive them: a field ends at a zero byte or at the end of the input.
class InputFields {
 public:
  InputFields(const std::uint8_t* data, std::size_t size)
      : data_(reinterpret_cast<const char*>(data)), size_(size) {}

  std::string nextText() {
    std::size_t end = position_;
    while (end < size_ && data_[end] != '\0') ++end;
    std::string text(data_ + position_, end - position_);
    position_ = end < size_ ? end + 1 : end;
    return text;
  }

  // The next byte, 0 after the end.
  std::uint8_t nextByte() {
    return position_ < size_ ? static_cast<std::uint8_t>(data_[position_++]) : 0;
  }

  // Everything not read yet, zero bytes included.
  std::string rest() {
    std::string bytes(data_ + position_, size_ - position_);
    position_ = size_;
    return bytes;
  }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace vantrel::fuzz
