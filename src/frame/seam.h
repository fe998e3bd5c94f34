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
  [[nodiscard]] static Interface* installed() noexcept { return current_.load(); }

  class Guard {
   public:
    explicit Guard(Interface& object) noexcept : previous_(current_.exchange(&object)) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Guard(Guard&&) = delete;
    Guard& operator=(Guard&&) = delete;
    ~Guard() { current_.store(previous_); }

   private:
    Interface* previous_;
  };

 private:
  static constinit inline std::atomic<Interface*> current_{nullptr};
};

}  // namespace vantrel::frame
