#pragma once

#include <memory>
#include <span>

#include "platform/unique_resources.h"

namespace vantrel::utilities {

// The preparation step that failed, if any.
enum class MapFailure { None, Open, Size, Mapping, View };

// A whole file mapped read-only, shared for reading only while it is held.
class MappedFile {
 public:
  MapFailure map(const char* path);

  [[nodiscard]] std::span<const unsigned char> bytes() const;

  // Releases the view, the mapping object and the file, in this order, each only if held;
  // a release that fails is shown in a box of its own with the system's default title.
  void release(const char* path);

 private:
  platform::UniqueFile file_;
  platform::UniqueFileMapping mapping_;
  platform::UniqueView view_;
  // Declared last so that it ends first, before the view goes.
  std::unique_ptr<platform::ViewReadAhead> readAhead_;
};

}  // namespace vantrel::utilities
