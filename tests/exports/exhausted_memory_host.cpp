// A host whose memory has really run out: every free region of the address space reserved
// and every heap filled to the last block, with no fault injected anywhere. The exports
// called then must give their outcomes for memory running out (or their ordinary result
// where they need no memory), and the process must go on: once the memory is back, the
// next calls are served as ever. Prints one line per check; exit status 0 when all hold.
#include <windows.h>

#include <cstring>
#include <string>

#include "exports/import_slot.h"
#include "exports/structured_handler.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

// Nothing below allocates while the memory is taken: fixed storage only.
constexpr int kMaxReservations = 65536;
void* reservations[kMaxReservations];
int reservationCount = 0;

// Each heap's blocks form a list through their first word.
constexpr DWORD kMaxHeaps = 64;
HANDLE heaps[kMaxHeaps];
void* heapBlocks[kMaxHeaps];
DWORD heapCount = 0;

char lastBox[VANTREL_ERROR_TEXT_SIZE];
int result = 0;
int boxes = 0;
bool allHeld = true;

int WINAPI recordedMessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR /*title*/, UINT /*style*/) {
  lstrcpynA(lastBox, text, sizeof lastBox);
  ++boxes;
  return IDOK;
}

void say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(lstrlenA(text)), &written,
            nullptr);
}

DWORD lastCode = 0;

void check(bool held, const char* what) {
  char line[1024];
  wsprintfA(line, "%s: %s (code 0x%lx, result %d, last box: \"%s\")\n", held ? "ok" : "FAILED",
            what, lastCode, result, lastBox);
  say(line);
  allHeld = allHeld && held;
}

// Every free region, in the allocation granularity's steps, until none is left.
void reserveAddressSpace() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const auto granularity = static_cast<ULONG_PTR>(system.dwAllocationGranularity);
  for (bool reserved = true; reserved && reservationCount < kMaxReservations;) {
    reserved = false;
    MEMORY_BASIC_INFORMATION region{};
    auto address = reinterpret_cast<ULONG_PTR>(system.lpMinimumApplicationAddress);
    while (address < reinterpret_cast<ULONG_PTR>(system.lpMaximumApplicationAddress) &&
           VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) != 0 &&
           reservationCount < kMaxReservations) {
      const auto base = reinterpret_cast<ULONG_PTR>(region.BaseAddress);
      const ULONG_PTR end = base + region.RegionSize;
      const ULONG_PTR start = (base + granularity - 1) / granularity * granularity;
      if (region.State == MEM_FREE && start < end) {
        if (void* block = VirtualAlloc(reinterpret_cast<void*>(start), end - start, MEM_RESERVE,
                                       PAGE_NOACCESS)) {
          reservations[reservationCount++] = block;
          reserved = true;
        }
      }
      address = end;
    }
  }
  // What the walk could not name: wherever the system still finds room.
  for (SIZE_T size = 1024 * 1024 * 1024; size >= granularity; size /= 2) {
    while (reservationCount < kMaxReservations) {
      void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
      if (block == nullptr) break;
      reservations[reservationCount++] = block;
    }
  }
}

// Blocks from every heap, the largest first, down to the smallest that holds the link.
void fillHeaps() {
  heapCount = GetProcessHeaps(kMaxHeaps, heaps);
  for (DWORD i = 0; i < heapCount && i < kMaxHeaps; ++i) {
    heapBlocks[i] = nullptr;
    for (SIZE_T size = 64 * 1024 * 1024; size >= sizeof(void*); size /= 2) {
      while (void* block = HeapAlloc(heaps[i], 0, size)) {
        *static_cast<void**>(block) = heapBlocks[i];
        heapBlocks[i] = block;
      }
    }
  }
}

void giveMemoryBack() {
  for (DWORD i = 0; i < heapCount && i < kMaxHeaps; ++i) {
    while (void* block = heapBlocks[i]) {
      heapBlocks[i] = *static_cast<void**>(block);
      HeapFree(heaps[i], 0, block);
    }
  }
  while (reservationCount > 0) VirtualFree(reservations[--reservationCount], 0, MEM_RELEASE);
}

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

struct Calls {
  HMODULE dll;
  const char* database;
  const char* folder;
  const char* searched;
};
Calls calls{};

void versions(void* /*context*/) {
  int n[4] = {};
  result = exported<int (*)(const char*, int*, int*, int*, int*, void*)>(
      calls.dll, "GetDbVersionNumbers")(calls.database, &n[0], &n[1], &n[2], &n[3], nullptr);
}

void formatCheck(void* /*context*/) {
  result = exported<int (*)(const char*, void*)>(calls.dll, "IsDbFormatAccess2000")(calls.folder,
                                                                                    nullptr);
}

char found[64];
char errors[VANTREL_ERROR_TEXT_SIZE];
void search(void* /*context*/) {
  result = exported<int (*)(const char*, const char*, char*, int, char*, int, unsigned char)>(
      calls.dll, "SubStringFind")("BUILD=", calls.searched, found, sizeof found, errors,
                                  sizeof errors, 1);
}

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

void callWithoutMemory() {
  boxes = 0;
  lastBox[0] = '\0';
  DWORD code = lastCode = vantrel::test::structuredExceptionOf(&versions, nullptr);
  check(code == 0 && result == VANTREL_FAILED && boxes == 1 &&
            startsWith(lastBox, "Out of memory.\n\nCMemoryException exception occurred"),
        "GetDbVersionNumbers reports \"Out of memory.\" and returns -1");

  boxes = 0;
  lastBox[0] = '\0';
  code = lastCode = vantrel::test::structuredExceptionOf(&formatCheck, nullptr);
  // The system itself may need memory to look at the folder: then it cannot be told.
  check(code == VANTREL_EXCEPTION_OUT_OF_MEMORY || (code == 0 && result == VANTREL_FORMAT_OTHER),
        "IsDbFormatAccess2000 lets memory running out pass, or answers that it cannot tell");

  // No view fits in an address space that is taken; the system may fail even earlier.
  code = lastCode = vantrel::test::structuredExceptionOf(&search, nullptr);
  check(code == 0 && found[0] == '\0' &&
            ((result == VANTREL_FIND_CANNOT_OPEN && startsWith(errors, "Unable to open file \"")) ||
             (result == VANTREL_FIND_FAILED &&
              (startsWith(errors, "Unable to open file map object for file \"") ||
               startsWith(errors, "Unable to map view of file \"")))),
        "SubStringFind reports the file it could not open or map");
}

void callWithMemory() {
  DWORD code = lastCode = vantrel::test::structuredExceptionOf(&versions, nullptr);
  check(code == 0 && result == VANTREL_OK, "GetDbVersionNumbers returns 0 once memory is back");
  boxes = 0;
  code = lastCode = vantrel::test::structuredExceptionOf(&formatCheck, nullptr);
  check(code == 0 && result == VANTREL_FORMAT_OTHER && boxes == 1,
        "IsDbFormatAccess2000 reports the folder once memory is back");
  code = lastCode = vantrel::test::structuredExceptionOf(&search, nullptr);
  check(code == 0 && result == VANTREL_FIND_FOUND && std::strcmp(found, "BUILD=1.2.3") == 0,
        "SubStringFind finds the marker once memory is back");
}

}  // namespace

// Argument: the DLL.
int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const vantrel::test::TempDir dir;
  const std::string database = vantrel::test::createExampleDatabase(dir.file("schema.db"));
  const std::string folder = dir.path().string();
  const std::string searched = dir.write("image.bin", std::string("head\0BUILD=1.2.3\0tail", 22));
  calls = {LoadLibraryA(argv[1]), database.c_str(), folder.c_str(), searched.c_str()};
  if (calls.dll == nullptr || !vantrel::test::redirectImport(calls.dll, "user32.dll", "MessageBoxA",
                                                             &recordedMessageBoxA)) {
    say("the DLL did not load\n");
    return 1;
  }
  reserveAddressSpace();
  fillHeaps();
  result = reservationCount;
  lastCode = heapCount;
  check(reservationCount < kMaxReservations && heapCount <= kMaxHeaps, "the memory is listed");
  check(HeapAlloc(GetProcessHeap(), 0, 1) == nullptr, "the heap is full");
  check(VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS) == nullptr,
        "the address space is taken");
  callWithoutMemory();
  giveMemoryBack();
  callWithMemory();
  FreeLibrary(calls.dll);
  return allHeld ? 0 : 1;
}
