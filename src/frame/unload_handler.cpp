#include "frame/unload_handler.h"

#include <atomic>

namespace vantrel::frame {
namespace {

// Constant-initialised, so that it outlives every static object with a destructor.
constinit std::atomic<UnloadHandler> installed{nullptr};

}  // namespace

void setUnloadHandler(UnloadHandler handler) { installed.store(handler); }

UnloadHandler unloadHandler() { return installed.load(); }

}  // namespace vantrel::frame
