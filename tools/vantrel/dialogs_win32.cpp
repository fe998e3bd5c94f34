#include <windows.h>

#include <cstdio>
#include <cstring>

#include "dialogs.h"

namespace vantrel::tool {
namespace {

const Context* boxContext = nullptr;
FARPROC realMessageBox = nullptr;

int WINAPI catchBox(HWND owner, LPCSTR text, LPCSTR title, UINT style) {
  if (messageBoxesMuted()) return IDOK;
  recordMessageBox(text);
  if (!boxContext->noDialogs && realMessageBox != nullptr) {
    return reinterpret_cast<decltype(&MessageBoxA)>(reinterpret_cast<void (*)()>(realMessageBox))(
        owner, text, title, style);
  }
  std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "Error", text);
  return IDOK;
}

// Addresses inside a PE image are stored as offsets from its base, and a module handle is that
// base.
template <typename T>
T* at(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void patch(FARPROC* slot) {
  DWORD previous = 0;
  if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous) == 0) return;
  realMessageBox = *slot;
  // Through the generic function pointer type, which any function pointer may become.
  *slot = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&catchBox));
  VirtualProtect(slot, sizeof *slot, previous, &previous);
}

}  // namespace

void catchMessageBoxes(const Context& context) {
  boxContext = &context;
  HMODULE library = GetModuleHandleA("Vantrel.dll");
  if (library == nullptr) return;
  const auto* dos = at<IMAGE_DOS_HEADER>(library, 0);
  const auto* nt = at<IMAGE_NT_HEADERS>(library, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return;
  for (auto* entry = at<IMAGE_IMPORT_DESCRIPTOR>(library, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (_stricmp(at<char>(library, entry->Name), "user32.dll") != 0) continue;
    auto* names = at<IMAGE_THUNK_DATA>(library, entry->OriginalFirstThunk);
    auto* slots = at<IMAGE_THUNK_DATA>(library, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = at<IMAGE_IMPORT_BY_NAME>(library, names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "MessageBoxA") == 0) {
        patch(reinterpret_cast<FARPROC*>(&slots->u1.Function));
      }
    }
  }
}

}  // namespace vantrel::tool
