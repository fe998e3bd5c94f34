#pragma once

#include <cstdint>

namespace vantrel::utilities {

// An in-process server's "DllUnregisterServer": no arguments, a COM result code. On 32-bit
// Windows it is a __stdcall function, and the symbol lookup gives just its address.
#if defined(_WIN32) && defined(__i386__)
using UnregistrationEntry = std::int32_t(__stdcall*)();
#else
using UnregistrationEntry = std::int32_t (*)();
#endif

inline UnregistrationEntry asUnregistrationEntry(void* symbol) {
  return reinterpret_cast<UnregistrationEntry>(symbol);
}

}  // namespace vantrel::utilities
