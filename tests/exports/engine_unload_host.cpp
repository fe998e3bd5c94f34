// A host that leaves the DLL's database engine running (a catch-all raised out of
// GetAlgMinSysVer over a Jet file, so that the fake DAO engine and COM are in use), then
// either unloads the DLL ("unload") or ends the process with it loaded ("exit"). Every call
// the DLL makes of CoUninitialize is written to standard output, as one line each.
#include <windows.h>

#include <cstring>
#include <string>

#include "exports/structured_handler.h"
#include "vantrel.h"

namespace {

template <typename T>
T* at(HMODULE module, DWORD offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void WINAPI recordedCoUninitialize() {
  static const char kLine[] = "CoUninitialize\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kLine, sizeof kLine - 1, &written, nullptr);
  CoUninitialize();
}

// Points the module's import slot of ole32's CoUninitialize at the recorder.
bool recordCoUninitialize(HMODULE module) {
  const auto* dos = at<IMAGE_DOS_HEADER>(module, 0);
  const auto* nt = at<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (_stricmp(at<char>(module, entry->Name), "ole32.dll") != 0) continue;
    auto* names = at<IMAGE_THUNK_DATA>(module, entry->OriginalFirstThunk);
    auto* slots = at<IMAGE_THUNK_DATA>(module, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = at<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "CoUninitialize") != 0) {
        continue;
      }
      DWORD previous = 0;
      auto* slot = reinterpret_cast<FARPROC*>(&slots->u1.Function);
      if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous) == 0) return false;
      // Through the generic function pointer type, which any function pointer may become.
      *slot = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&recordedCoUninitialize));
      VirtualProtect(slot, sizeof *slot, previous, &previous);
      return true;
    }
  }
  return false;
}

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

HMODULE dll = nullptr;
const char* database = nullptr;

void minSysVer(void* /*context*/) {
  char text[32] = {};
  exported<int (*)(const char*, char*, unsigned, int, void*)>(dll, "GetAlgMinSysVer")(
      database, text, sizeof text, 0, nullptr);
}

}  // namespace

// Arguments: the DLL with injected faults, the Jet database, "unload" or "exit". Exit
// status 0 when the engine was left running as intended, 1 otherwise.
int main(int argc, char** argv) {
  if (argc != 4) return 1;
  database = argv[2];
  dll = LoadLibraryA(argv[1]);
  if (dll == nullptr || !recordCoUninitialize(dll)) return 1;
  exported<int (*)(int)>(dll, "VantrelInjectFault")(2);
  if (vantrel::test::structuredExceptionOf(&minSysVer, nullptr) != VANTREL_EXCEPTION_UNEXPECTED) {
    return 1;
  }
  exported<int (*)(int)>(dll, "VantrelInjectFault")(0);
  if (std::strcmp(argv[3], "unload") == 0) FreeLibrary(dll);
  return 0;
}
