#include "exports/import_slot.h"

#include <cstring>

namespace vantrel::test {
namespace {

template <typename T>
T* at(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

}  // namespace

bool redirectImport(HMODULE module, const char* dll, const char* function, FARPROC replacement) {
  const auto* dos = at<IMAGE_DOS_HEADER>(module, 0);
  const auto* nt = at<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (_stricmp(at<char>(module, entry->Name), dll) != 0) continue;
    auto* names = at<IMAGE_THUNK_DATA>(module, entry->OriginalFirstThunk);
    auto* slots = at<IMAGE_THUNK_DATA>(module, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = at<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      DWORD previous = 0;
      auto* slot = reinterpret_cast<FARPROC*>(&slots->u1.Function);
      if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous) == 0) return false;
      *slot = replacement;
      VirtualProtect(slot, sizeof *slot, previous, &previous);
      return true;
    }
  }
  return false;
}

}  // namespace vantrel::test
