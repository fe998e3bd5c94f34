#include "frame/vantrel_app.h"

#include "frame/unload_handler.h"

namespace vantrel::frame {
namespace {

VantrelApp theApp;

}  // namespace

VantrelApp::~VantrelApp() { ExitInstance(); }

void VantrelApp::ExitInstance() {
  if (const UnloadHandler handler = unloadHandler()) handler();
}

void VantrelApp::leaveToProcessExit() { setUnloadHandler(nullptr); }

}  // namespace vantrel::frame
