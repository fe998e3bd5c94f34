#include "support/heap_in_use.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

namespace vantrel::test {

std::uint64_t heapBytesInUse() {
  // Asked for until the list fits; its own block is counted alike in every walk.
  std::vector<HANDLE> heaps;
  DWORD count = 0;
  do {
    heaps.resize(count + 16);
    count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  } while (count > heaps.size());
  std::uint64_t used = 0;
  for (DWORD i = 0; i < count; ++i) {
    if (HeapLock(heaps[i]) == FALSE) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry) != FALSE) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) used += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return used;
}

std::uint64_t addressSpaceInUse() {
  std::uint64_t used = 0;
  MEMORY_BASIC_INFORMATION region{};
  const char* address = nullptr;
  while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State != MEM_FREE) used += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  return used;
}

}  // namespace vantrel::test
