#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "frame/seam.h"

namespace vantrel::scrambler {

// Working memory of one scrambler call. Allocation reports exhaustion as an empty result
// instead of throwing, so that no exception can reach the exports.
class WorkingBuffer {
 public:
  static std::optional<WorkingBuffer> allocate(std::size_t size) noexcept;

  [[nodiscard]] std::span<std::uint8_t> bytes() const noexcept { return {data_.get(), size_}; }
  [[nodiscard]] const char* chars() const noexcept {
    return reinterpret_cast<const char*>(data_.get());
  }

 private:
  WorkingBuffer(std::unique_ptr<std::uint8_t[]> data, std::size_t size) noexcept
      : data_(std::move(data)), size_(size) {}

  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_;
};

// Lets tests refuse chosen allocations: an installed gate sees each request and answers
// whether it may succeed. Without one, none is refused.
class AllocationGate {
 public:
  AllocationGate() = default;
  AllocationGate(const AllocationGate&) = delete;
  AllocationGate& operator=(const AllocationGate&) = delete;
  AllocationGate(AllocationGate&&) = delete;
  AllocationGate& operator=(AllocationGate&&) = delete;
  virtual ~AllocationGate() = default;

  virtual bool allows(std::size_t size) noexcept = 0;
};

// Installs a gate for the guard's lifetime.
using ScopedAllocationGate = frame::Seam<AllocationGate>::Guard;

}  // namespace vantrel::scrambler
