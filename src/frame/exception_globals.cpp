// The C++ runtime's per-thread exception state, in place of libstdc++'s own. Its own lives
// in emulated TLS, which takes heap on a thread's first throw (and aborts the process when
// none is left) and gives it back only when the thread ends, never when the DLL unloads.
// Here the state of every thread is two adjacent TLS slots of the DLL in the thread's own
// information block: there for every thread from load on, without heap, zero on a thread
// that never threw, and gone with the slots when the DLL unloads.
#include "frame/exception_globals.h"

#include <array>
#include <cstddef>

#include "platform/win32/win32_api.h"
// After windows.h, which it builds on.
#include <winternl.h>

namespace {

// The layout libstdc++ expects: the caught exceptions and the count of those in flight.
struct ExceptionGlobals {
  void* caughtExceptions;
  unsigned int uncaughtExceptions;
};
static_assert(sizeof(ExceptionGlobals) == 2 * sizeof(PVOID));
// Where the system keeps a thread's first TLS slots, as TlsGetValue reads them.
static_assert(offsetof(TEB, TlsSlots) == 0xE10);

constinit DWORD firstSlot = TLS_OUT_OF_INDEXES;

// The thread's information block, which names itself at offset 0x18 of the fs segment.
TEB* currentTeb() {
  TEB* teb = nullptr;
  asm("movl %%fs:0x18, %0" : "=r"(teb));
  return teb;
}

}  // namespace

namespace vantrel::frame {

bool reserveExceptionGlobals() noexcept {
  // The system hands out the lowest free index: taking indices until two follow each
  // other finds a pair, and every index taken on the way is given back. Only the indices
  // of the information block serve, so at most TLS_MINIMUM_AVAILABLE are taken.
  std::array<DWORD, TLS_MINIMUM_AVAILABLE> passed{};
  std::size_t count = 0;
  for (;;) {
    const DWORD index = ::TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) break;
    if (index >= TLS_MINIMUM_AVAILABLE) {
      ::TlsFree(index);
      break;
    }
    if (count > 0 && passed[count - 1] + 1 == index) {
      firstSlot = passed[--count];
      break;
    }
    passed[count++] = index;
  }
  while (count > 0) ::TlsFree(passed[--count]);
  return firstSlot != TLS_OUT_OF_INDEXES;
}

}  // namespace vantrel::frame

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {

ExceptionGlobals* __cxa_get_globals_fast() noexcept {
  return reinterpret_cast<ExceptionGlobals*>(&currentTeb()->TlsSlots[firstSlot]);
}

ExceptionGlobals* __cxa_get_globals() noexcept { return __cxa_get_globals_fast(); }
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
