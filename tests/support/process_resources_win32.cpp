/*
 * Collects the handles, mapped file views and modules of the current process on Windows, each as
 * lines of text. The handles come from filtering the system-wide list by process id, the views
 * from walking the address space region by region, the modules from the process's module list. The
 * three helpers share no state; collectProcessResources joins their results in the order of the
 * struct's fields.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which they build on.
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/process_resources_collect.h"

namespace vantrel::test {
namespace {

// The layout of the system's handle list (information class 16), which the SDK headers
// do not declare.
struct HandleEntry {
  // The fields are read straight out of the buffer the system fills, so their order and widths
  // must stay as they are.
  ULONG processId;
  UCHAR objectType;
  UCHAR flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};

struct HandleList {
  ULONG count;
  // Declared with one element, but count entries follow one another in the buffer.
  HandleEntry entries[1];
};

constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

std::string hex(std::uintptr_t value) {
  // Room for "0x", two digits a byte and the terminating zero; 28 gives "0x1c".
  char text[2 + 2 * sizeof value + 1];
  wsprintfA(text, "0x%lx", static_cast<unsigned long>(value));
  return text;
}

// GetProcessHandleCount gives 0 under Wine; the system's handle list is right on both.
std::vector<std::string> openHandles() {
  std::vector<unsigned char> buffer(1 << 20);
  NTSTATUS status = 0;
  // The size needed is not known beforehand, so the buffer doubles from 1 MiB until the list fits.
  // Any other failure ends the loop and gives an empty list.
  while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(),
                                            static_cast<ULONG>(buffer.size()), nullptr)) ==
         kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  std::vector<std::string> out;
  if (status != 0) return out;
  const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
  const ULONG self = GetCurrentProcessId();
  for (ULONG i = 0; i < list->count; ++i) {
    const HandleEntry& entry = list->entries[i];
    if (entry.processId != self) continue;
    out.push_back(hex(entry.handle) + " type " + std::to_string(entry.objectType));
  }
  return out;
}

std::vector<std::string> mappedViews() {
  std::vector<std::string> out;
  MEMORY_BASIC_INFORMATION region{};
  const char* address = nullptr;
  // VirtualQuery fails for an address past the user range, which ends the walk. The check on next
  // also stops it should the address wrap around.
  while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_MAPPED) {
      out.push_back(hex(reinterpret_cast<std::uintptr_t>(region.AllocationBase)));
    }
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  // Regions of one view share its allocation base and come one after another, so a view split into
  // three regions by protection still gives one entry.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> loadedModules() {
  std::vector<HMODULE> modules(1024);
  DWORD needed = 0;
  const HANDLE self = GetCurrentProcess();
  if (EnumProcessModules(self, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                         &needed) == 0) {
    return {};
  }
  // needed is in bytes and covers all modules, even those that found no room: 80 bytes are 10
  // modules with 8-byte handles. The smaller number keeps to the slots really filled.
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  std::vector<std::string> out;
  for (HMODULE module : modules) {
    char name[MAX_PATH] = {};
    GetModuleFileNameA(module, name, MAX_PATH);
    out.emplace_back(name);
  }
  return out;
}

}  // namespace

ProcessResources collectProcessResources() {
  return {openHandles(), mappedViews(), loadedModules()};
}

}  // namespace vantrel::test
