#pragma once

#include <atomic>

namespace vantrel::frame {

// A test seam: the object a test installs in place of the library's own, for the lifetime
// of a guard. Guards nest, each giving back what it found. The pointer is atomic because
// some of the code that reads it (the scrambler's) may run on several threads at once.
template <typename Interface>
class Seam {
 public:
  // The installed object; null when no guard lives.
  [[nodiscard]] static Interface* installed() noexcept { return current().load(); }

  class Guard {
   public:
    explicit Guard(Interface& object) noexcept : previous_(current().exchange(&object)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Guard(Guard&&) = delete;
    Guard& operator=(Guard&&) = delete;
    ~Guard() { current().store(previous_); }

   private:
    Interface* previous_;
  };

 private:
  // Constant-initialised, so that it holds before any static constructor runs.
  static std::atomic<Interface*>& current() noexcept {
    static constinit std::atomic<Interface*> pointer{nullptr};
    return pointer;
  }
};

}  // namespace vantrel::frame
