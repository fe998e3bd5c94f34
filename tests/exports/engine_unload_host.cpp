// A host that leaves the DLL's database engine running (a catch-all raised out of
// GetAlgMinSysVer over a Jet file, so that the fake DAO engine and COM are in use), then
// either unloads the DLL ("unload") or ends the process with it loaded ("exit"). With
// "unload-elsewhere" or "call-elsewhere" the failed call runs on a thread of its own, and
// the main thread, whose COM the host initialised, unloads the DLL or calls a database
// export; then the failed call's thread ends a database export too. Every call the DLL
// makes of CoUninitialize is written to standard output, one line each with the thread that
// made it ("raiser" or "host"), and so is the state of each thread's COM afterwards.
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

DWORD raiser = 0;

void say(const char* line) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written,
            nullptr);
}

void WINAPI recordedCoUninitialize() {
  say(GetCurrentThreadId() == raiser ? "CoUninitialize raiser\n" : "CoUninitialize host\n");
  CoUninitialize();
}

// Whether the thread's COM is still initialised, as another CoInitialize answers, left as it
// was found.
bool comInitialised() {
  const HRESULT status = CoInitialize(nullptr);
  if (SUCCEEDED(status)) CoUninitialize();
  return status == S_FALSE;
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

// The failed call: the engine is left running on this thread.
bool raise() {
  raiser = GetCurrentThreadId();
  exported<int (*)(int)>(dll, "VantrelInjectFault")(2);
  const DWORD code = vantrel::test::structuredExceptionOf(&minSysVer, nullptr);
  exported<int (*)(int)>(dll, "VantrelInjectFault")(0);
  return code == VANTREL_EXCEPTION_UNEXPECTED;
}

// A database export that ends, with whatever result: the database has no versions.
void versions() {
  int numbers[4] = {};
  exported<int (*)(const char*, int*, int*, int*, int*, void*)>(dll, "GetDbVersionNumbers")(
      database, &numbers[0], &numbers[1], &numbers[2], &numbers[3], nullptr);
}

// The raiser's thread: raises, then waits for the host to go on, then ends a database
// export of its own (when the DLL is still loaded).
HANDLE raised = CreateEventA(nullptr, FALSE, FALSE, nullptr);
HANDLE hostDone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
bool raiserOk = false;
bool callAgain = false;

DWORD WINAPI raiserThread(void* /*unused*/) {
  raiserOk = raise();
  SetEvent(raised);
  WaitForSingleObject(hostDone, INFINITE);
  if (callAgain) {
    versions();
    say(comInitialised() ? "raiser COM initialised\n" : "raiser COM as before\n");
  }
  return 0;
}

int elsewhere(bool unload) {
  if (CoInitialize(nullptr) != S_OK) return 1;
  callAgain = !unload;
  HANDLE thread = CreateThread(nullptr, 0, &raiserThread, nullptr, 0, nullptr);
  WaitForSingleObject(raised, INFINITE);
  if (unload) {
    FreeLibrary(dll);
  } else {
    versions();
  }
  say(comInitialised() ? "host COM as before\n" : "host COM undone\n");
  SetEvent(hostDone);
  WaitForSingleObject(thread, INFINITE);
  CoUninitialize();
  return raiserOk ? 0 : 1;
}

}  // namespace

// Arguments: the DLL with injected faults, the Jet database, and "unload", "exit",
// "unload-elsewhere" or "call-elsewhere". Exit status 0 when the calls went as intended,
// 1 otherwise.
int main(int argc, char** argv) {
  if (argc != 4) return 1;
  database = argv[2];
  dll = LoadLibraryA(argv[1]);
  if (dll == nullptr || !recordCoUninitialize(dll)) return 1;
  if (std::strcmp(argv[3], "unload-elsewhere") == 0) return elsewhere(true);
  if (std::strcmp(argv[3], "call-elsewhere") == 0) return elsewhere(false);
  if (!raise()) return 1;
  if (std::strcmp(argv[3], "unload") == 0) FreeLibrary(dll);
  return 0;
}
