#pragma once

namespace vantrel::frame {

// Gives back what the compiler's runtime, linked statically into the DLL, took from the
// system and keeps for good (its emergency exception pool, semaphores and TLS slots). For
// the runtime's very last work at unload, after which nothing of it runs in this load.
void releaseRuntimeResources() noexcept;

}  // namespace vantrel::frame
