#pragma once

namespace vantrel::frame {

// The module object: one static instance, constructed at load and destroyed at unload.
// Load does no work of its own; unload runs the class library's ExitInstance.
class VantrelApp {
 public:
  VantrelApp() = default;
  VantrelApp(const VantrelApp&) = delete;
  VantrelApp& operator=(const VantrelApp&) = delete;
  ~VantrelApp();

  // Stops what a failed call may have left running (the database engine).
  static void ExitInstance();

  // The process is ending: what a failed call left running is left to the system, and
  // ExitInstance then stops nothing.
  static void leaveToProcessExit();
};

}  // namespace vantrel::frame
