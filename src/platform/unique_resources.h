#pragma once

#include <utility>

#include "platform/platform.h"

namespace vantrel::platform {

// Owns one platform resource. close() releases it early and gives the cause of a failed
// release (kSuccess when nothing was held), for callers that report it; the destructor
// releases whatever is still held.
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
      close();
      value_ = std::exchange(other.value_, Traits::invalid());
    }
    return *this;
  }
  ~UniqueResource() { close(); }

  [[nodiscard]] bool valid() const { return Traits::isValid(value_); }
  [[nodiscard]] const Value& get() const { return value_; }

  ErrorCode close() {
    if (!valid()) return error::kSuccess;
    return Traits::release(std::exchange(value_, Traits::invalid()));
  }

 private:
  Value value_ = Traits::invalid();
};

struct FileTraits {
  using Value = Handle;
  static Value invalid() { return kInvalidHandle; }
  static bool isValid(Value v) { return v != kInvalidHandle; }
  static ErrorCode release(Value v) { return currentPlatform().closeFile(v); }
};

struct FileMappingTraits {
  using Value = Handle;
  static Value invalid() { return kInvalidHandle; }
  static bool isValid(Value v) { return v != kInvalidHandle; }
  static ErrorCode release(Value v) { return currentPlatform().closeFileMapping(v); }
};

struct ViewTraits {
  using Value = MappedView;
  static Value invalid() { return {}; }
  static bool isValid(const Value& v) { return v.data != nullptr; }
  static ErrorCode release(Value v) { return currentPlatform().unmapView(v); }
};

struct ModuleTraits {
  using Value = ModuleHandle;
  static Value invalid() { return nullptr; }
  static bool isValid(Value v) { return v != nullptr; }
  static ErrorCode release(Value v) {
    return currentPlatform().freeModule(v) ? error::kSuccess : error::kGeneralFailure;
  }
};

using UniqueFile = UniqueResource<FileTraits>;
using UniqueFileMapping = UniqueResource<FileMappingTraits>;
using UniqueView = UniqueResource<ViewTraits>;
using UniqueModule = UniqueResource<ModuleTraits>;

}  // namespace vantrel::platform
