// What the compiler's runtime, linked statically into the DLL, takes from the system and
// never gives back: the semaphores of the unwinder's and the thread-local data's locks
// (one at every load, one more with the first exception) and the TLS slot of that data.
// Each load would leave them behind, until a host that loads the DLL when it needs it runs
// out of TLS slots. So the DLL's calls that make them pass the records below, and what they
// hold when the runtime has done its last work at unload is given back. Nothing else in the
// DLL makes a semaphore (the locks of runtime_locks.cpp need none) or a TLS slot.
#include <array>

#include "platform/win32/win32_api.h"

// libstdc++'s own release of its emergency pool for exceptions, which no header declares.
namespace __gnu_cxx {  // NOLINT(cert-dcl58-cpp)
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
void __freeres();
}  // namespace __gnu_cxx

namespace {

constexpr std::size_t kRecords = 64;

// A record of the system objects in use. The runtime makes them under its own locks, or
// none; a spin lock of its own keeps the record whole.
template <typename Value>
class Record {
 public:
  void add(Value value) {
    const Lock lock(busy_);
    for (Value& slot : slots_) {
      if (slot == kNone) {
        slot = value;
        return;
      }
    }
  }
  bool remove(Value value) {
    const Lock lock(busy_);
    for (Value& slot : slots_) {
      if (slot == value) {
        slot = kNone;
        return true;
      }
    }
    return false;
  }
  template <typename Release>
  void releaseAll(Release release) {
    const Lock lock(busy_);
    for (Value& slot : slots_) {
      if (slot != kNone) release(slot);
      slot = kNone;
    }
  }

 private:
  static constexpr Value kNone = Value{};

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

  std::array<Value, kRecords> slots_{};
  volatile LONG busy_ = 0;
};

// Slot 0 is a valid TLS index, so the record keeps each index plus one.
constinit Record<HANDLE> semaphores;
constinit Record<DWORD> tlsSlots;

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
  if (semaphore != nullptr) semaphores.add(semaphore);
  return semaphore;
}

DWORD WINAPI recordedTlsAlloc() {
  const DWORD index = tlsAlloc();
  if (index != TLS_OUT_OF_INDEXES) tlsSlots.add(index + 1);
  return index;
}

BOOL WINAPI recordedTlsFree(DWORD index) {
  tlsSlots.remove(index + 1);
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

// The runtime's last work at unload, which the linker routes here (--wrap): then nothing of
// it runs any more in this load, and what it still holds is given back.
void* __real___deregister_frame_info(const void* begin);
void* __wrap___deregister_frame_info(const void* begin) {
  void* registration = __real___deregister_frame_info(begin);
  __gnu_cxx::__freeres();
  semaphores.releaseAll([](HANDLE semaphore) { ::CloseHandle(semaphore); });
  tlsSlots.releaseAll([](DWORD slot) { tlsFree(slot - 1); });
  return registration;
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
