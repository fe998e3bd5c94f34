#include "frame/unload_handler.h"

#include <atomic>

namespace vantrel::frame {
namespace {

// Constant-initialised, so that it outlives every static object with a destructor.
constinit std::atomic<UnloadHandler> handler{nullptr};

}  // namespace

void setUnloadHandler(UnloadHandler shutdown) { handler.store(shutdown); }

UnloadHandler unloadHandler() { return handler.load(); }

}  // namespace vantrel::frame
