#include "frame/vantrel_app.h"

#include <atomic>

namespace vantrel::frame {
namespace {

// Constant-initialised, so that it outlives every static object with a destructor.
constinit std::atomic<UnloadHandler> unloadHandler{nullptr};

VantrelApp theApp;

}  // namespace

VantrelApp::~VantrelApp() { ExitInstance(); }

void VantrelApp::ExitInstance() {
  if (const UnloadHandler handler = unloadHandler.load()) handler();
}

void VantrelApp::leaveToProcessExit() { unloadHandler.store(nullptr); }

void setUnloadHandler(UnloadHandler handler) { unloadHandler.store(handler); }

}  // namespace vantrel::frame
