#pragma once

#include <cstddef>

namespace vantrel::utilities {

// memchr for the scans of the search. A 32-bit Windows runtime's memchr goes byte by byte
// (under Wine nine times slower than the native one); where the processor has SSE2, sixteen
// bytes are compared at a time instead.
const unsigned char* findByte(const unsigned char* from, unsigned char byte, std::size_t size);

}  // namespace vantrel::utilities
