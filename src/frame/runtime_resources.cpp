// What the compiler's runtime, linked statically into the DLL, takes from the system and
// never gives back: the semaphore of the unwinder's lock (one at every load) and TLS slots
// (the DLL's own for the exception state, exception_globals.cpp). Each load would leave them
// behind, until a host that loads the DLL when it needs it runs out of TLS slots. So the
// DLL's calls that make them pass the records below, and what they hold when the runtime
// has done its last work at unload is given back. Nothing else in the DLL makes a semaphore
// (the locks of runtime_locks.cpp need none) or a TLS slot.
#include "frame/runtime_resources.h"

#include <array>
#include <climits>
#include <cstddef>

#include "platform/win32/win32_api.h"

// libstdc++'s own release of its emergency pool for exceptions, which no header declares.
namespace __gnu_cxx {  // NOLINT(cert-dcl58-cpp)
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
void __freeres();
}  // namespace __gnu_cxx

namespace {

// The semaphores in use. The runtime makes one per load, under its own once-guard; the
// room for a few more is for a runtime that makes others. A semaphore that finds no room
// is closed again and its creation fails, as when the system has none left: no semaphore
// is ever kept without a record.
class SemaphoreRecord {
 public:
  bool add(HANDLE semaphore) {
    const Lock lock(busy_);
    for (HANDLE& slot : slots_) {
      if (slot == nullptr) {
        slot = semaphore;
        return true;
      }
    }
    return false;
  }
  template <typename Release>
  void releaseAll(Release release) {
    const Lock lock(busy_);
    for (HANDLE& slot : slots_) {
      if (slot != nullptr) release(slot);
      slot = nullptr;
    }
  }

 private:
  // A spin lock of its own: the runtime calls in under its locks, or none.
  class Lock {
   public:
    explicit Lock(volatile LONG& busy) : busy_(busy) {
      while (::InterlockedCompareExchange(&busy_, 1, 0) != 0) ::Sleep(0);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { ::InterlockedExchange(&busy_, 0); }

   private:
    volatile LONG& busy_;
  };

  std::array<HANDLE, 8> slots_{};
  volatile LONG busy_ = 0;
};

// The TLS slots in use, one bit for each index the system can hand out (those of the
// thread's information block and the expansion slots): nothing can overflow it.
class TlsRecord {
 public:
  static constexpr DWORD kIndices = TLS_MINIMUM_AVAILABLE + 1024;

  static bool holds(DWORD index) { return index < kIndices; }
  void add(DWORD index) { __atomic_fetch_or(&word(index), bit(index), __ATOMIC_SEQ_CST); }
  void remove(DWORD index) { __atomic_fetch_and(&word(index), ~bit(index), __ATOMIC_SEQ_CST); }
  template <typename Release>
  void releaseAll(Release release) {
    for (DWORD index = 0; index < kIndices; ++index) {
      if ((__atomic_fetch_and(&word(index), ~bit(index), __ATOMIC_SEQ_CST) & bit(index)) != 0) {
        release(index);
      }
    }
  }

 private:
  static constexpr DWORD kBits = sizeof(unsigned) * CHAR_BIT;
  static unsigned bit(DWORD index) { return 1U << (index % kBits); }
  unsigned& word(DWORD index) { return words_[index / kBits]; }

  std::array<unsigned, (kIndices + kBits - 1) / kBits> words_{};
};

constinit SemaphoreRecord semaphores;
constinit TlsRecord tlsSlots;

template <typename Function>
Function kernel32(const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), name)));
}

// The system's own functions behind the DLL's import slots below.
DWORD tlsAlloc() {
  static const auto real = kernel32<DWORD(WINAPI*)()>("TlsAlloc");
  return real();
}

BOOL tlsFree(DWORD index) {
  static const auto real = kernel32<BOOL(WINAPI*)(DWORD)>("TlsFree");
  return real(index);
}

HANDLE WINAPI recordedCreateSemaphoreW(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum,
                                       LPCWSTR name) {
  static const auto real =
      kernel32<HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR)>("CreateSemaphoreW");
  HANDLE semaphore = real(security, initial, maximum, name);
  if (semaphore != nullptr && !semaphores.add(semaphore)) {
    ::CloseHandle(semaphore);
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return semaphore;
}

DWORD WINAPI recordedTlsAlloc() {
  const DWORD index = tlsAlloc();
  if (index == TLS_OUT_OF_INDEXES || !TlsRecord::holds(index)) {
    if (index != TLS_OUT_OF_INDEXES) tlsFree(index);
    ::SetLastError(ERROR_NO_MORE_ITEMS);
    return TLS_OUT_OF_INDEXES;
  }
  tlsSlots.add(index);
  return index;
}

BOOL WINAPI recordedTlsFree(DWORD index) {
  if (TlsRecord::holds(index)) tlsSlots.remove(index);
  return tlsFree(index);
}

}  // namespace

// The DLL's import slots of these functions, defined here rather than by the import
// library, so that every call of them in the DLL passes the records.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {
extern void* const kImportCreateSemaphoreW asm("__imp__CreateSemaphoreW@16");
void* const kImportCreateSemaphoreW = reinterpret_cast<void*>(&recordedCreateSemaphoreW);
extern void* const kImportTlsAlloc asm("__imp__TlsAlloc@0");
void* const kImportTlsAlloc = reinterpret_cast<void*>(&recordedTlsAlloc);
extern void* const kImportTlsFree asm("__imp__TlsFree@4");
void* const kImportTlsFree = reinterpret_cast<void*>(&recordedTlsFree);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)

namespace vantrel::frame {

void releaseRuntimeResources() noexcept {
  __gnu_cxx::__freeres();
  semaphores.releaseAll([](HANDLE semaphore) { ::CloseHandle(semaphore); });
  tlsSlots.releaseAll([](DWORD index) { tlsFree(index); });
}

}  // namespace vantrel::frame
