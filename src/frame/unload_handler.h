#pragma once

namespace vantrel::frame {

// A subsystem whose state can outlive a call registers its shutdown here; the module object
// runs it at unload. Registered at run time, so static initialisation order plays no part.
// Apart from the module object, so that a program that links the engine without the
// library (the tool's check) holds no module object of its own.
using UnloadHandler = void (*)();
void setUnloadHandler(UnloadHandler handler);
[[nodiscard]] UnloadHandler unloadHandler();

}  // namespace vantrel::frame
