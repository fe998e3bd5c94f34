#pragma once

#include <cstdint>

namespace vantrel::test {

// The bytes of every heap of the process that are handed out at the moment, taken from
// walking each heap: what a leak of any size shows in, block by block.
std::uint64_t heapBytesInUse();

// The reserved and committed bytes of the address space: a pool or a table left behind
// takes it in larger steps than the heap shows.
std::uint64_t addressSpaceInUse();

}  // namespace vantrel::test
