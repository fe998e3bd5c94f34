#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/error_code.h"

namespace vantrel::platform {

// Opaque handles, borrowed by the calls that take them: a Windows HANDLE or HMODULE, or a POSIX
// descriptor or dlopen handle.
using Handle = std::intptr_t;
inline constexpr Handle kInvalidHandle = -1;
using ModuleHandle = void*;

// A chunk of a file's bytes. base is what the platform releases: the start of a view
// mapped from an aligned offset below data.
struct MappedView {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  const void* base = nullptr;
};

// Owns one resource the platform hands out; the platform installed at release frees it. close()
// releases it early and gives the cause of a failed release (kSuccess when nothing was held), for
// callers that report it; the destructor releases whatever is still held.
template <typename Traits>
class UniqueResource {
 public:
  using Value = typename Traits::Value;

  UniqueResource() = default;
  explicit UniqueResource(Value value) : value_(value) {}
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& other) noexcept
      : value_(std::exchange(other.value_, Traits::invalid())) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) {
      discard();
      value_ = std::exchange(other.value_, Traits::invalid());
    }
    return *this;
  }
  ~UniqueResource() { discard(); }

  [[nodiscard]] bool valid() const { return Traits::isValid(value_); }
  [[nodiscard]] const Value& get() const { return value_; }

  [[nodiscard]] ErrorCode close() {
    if (!valid()) return error::kSuccess;
    return Traits::release(std::exchange(value_, Traits::invalid()));
  }

 private:
  // The cause of a failed release has no reader here.
  void discard() { static_cast<void>(close()); }

  Value value_ = Traits::invalid();
};

struct FileTraits {
  using Value = Handle;
  static Value invalid() { return kInvalidHandle; }
  static bool isValid(Value v) { return v != kInvalidHandle; }
  static ErrorCode release(Value v);
};

struct FileMappingTraits {
  using Value = Handle;
  static Value invalid() { return kInvalidHandle; }
  static bool isValid(Value v) { return v != kInvalidHandle; }
  static ErrorCode release(Value v);
};

struct ViewTraits {
  using Value = MappedView;
  static Value invalid() { return {}; }
  static bool isValid(const Value& v) { return v.data != nullptr; }
  static ErrorCode release(Value v);
};

struct ModuleTraits {
  using Value = ModuleHandle;
  static Value invalid() { return nullptr; }
  static bool isValid(Value v) { return v != nullptr; }
  static ErrorCode release(Value v);
};

using UniqueFile = UniqueResource<FileTraits>;
using UniqueFileMapping = UniqueResource<FileMappingTraits>;
using UniqueView = UniqueResource<ViewTraits>;
using UniqueModule = UniqueResource<ModuleTraits>;

}  // namespace vantrel::platform
