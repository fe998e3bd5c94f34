// The thread primitives that libstdc++ takes from libgcc (the win32 thread model's), in the
// DLL's own form: its locks need no semaphore, which the runtime would leave open at unload,
// and its TLS slots pass the record of runtime_resources.cpp, which gives them back.
// The layouts are those of the compiler's own declarations, included here.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
#define __GTHREAD_HIDE_WIN32API 1
#include <bits/gthr.h>

#include <cerrno>

#include "platform/win32/win32_api.h"

extern "C" int __mingwthr_key_dtor(  // NOLINT(readability-identifier-naming)
    unsigned long key, void (*destructor)(void*));

namespace {

// Contention on the runtime's locks is rare (static initialisation, the locale, memory
// running out while throwing): a spin that soon yields the processor for good.
template <typename Acquire>
void spinUntil(Acquire acquired) {
  for (unsigned tries = 0; !acquired(); ++tries) ::Sleep(tries < 64 ? 0 : 1);
}

bool takeFree(volatile long& counter) {
  return ::InterlockedCompareExchange(&counter, 0, -1) == -1;
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {

int __gthr_win32_once(__gthread_once_t* once, void (*function)()) {
  if (once == nullptr || function == nullptr) return EINVAL;
  if (once->done == 0) {
    if (::InterlockedIncrement(&once->started) == 0) {
      function();
      once->done = TRUE;
    } else {
      spinUntil([once] { return once->done != 0; });
    }
  }
  return 0;
}

int __gthr_win32_key_create(__gthread_key_t* key, void (*destructor)(void*)) {
  const DWORD index = ::TlsAlloc();
  if (index == TLS_OUT_OF_INDEXES) return static_cast<int>(::GetLastError());
  *key = index;
  return __mingwthr_key_dtor(index, destructor);
}

int __gthr_win32_key_delete(__gthread_key_t key) {
  return ::TlsFree(key) != FALSE ? 0 : static_cast<int>(::GetLastError());
}

void* __gthr_win32_getspecific(__gthread_key_t key) {
  const DWORD lastError = ::GetLastError();
  void* value = ::TlsGetValue(key);
  ::SetLastError(lastError);
  return value;
}

int __gthr_win32_setspecific(__gthread_key_t key, const void* value) {
  return ::TlsSetValue(key, const_cast<void*>(value)) != FALSE ? 0
                                                               : static_cast<int>(::GetLastError());
}

// counter -1 is free, 0 is taken; the semaphore stays null.
void __gthr_win32_mutex_init_function(__gthread_mutex_t* mutex) {
  mutex->counter = -1;
  mutex->sema = nullptr;
}

void __gthr_win32_mutex_destroy(__gthread_mutex_t* /*mutex*/) {}

int __gthr_win32_mutex_lock(__gthread_mutex_t* mutex) {
  spinUntil([mutex] { return takeFree(mutex->counter); });
  return 0;
}

int __gthr_win32_mutex_trylock(__gthread_mutex_t* mutex) {
  return takeFree(mutex->counter) ? 0 : 1;
}

int __gthr_win32_mutex_unlock(__gthread_mutex_t* mutex) {
  ::InterlockedExchange(&mutex->counter, -1);
  return 0;
}

void __gthr_win32_recursive_mutex_init_function(__gthread_recursive_mutex_t* mutex) {
  mutex->counter = -1;
  mutex->depth = 0;
  mutex->owner = 0;
  mutex->sema = nullptr;
}

int __gthr_win32_recursive_mutex_destroy(__gthread_recursive_mutex_t* /*mutex*/) { return 0; }

// Taken again by its owner, or taken when free; false when another thread holds it.
static bool takeRecursive(__gthread_recursive_mutex_t* mutex) {
  const DWORD self = ::GetCurrentThreadId();
  if (mutex->owner == self) {
    ++mutex->depth;
    return true;
  }
  if (!takeFree(mutex->counter)) return false;
  mutex->depth = 1;
  mutex->owner = self;
  return true;
}

int __gthr_win32_recursive_mutex_lock(__gthread_recursive_mutex_t* mutex) {
  spinUntil([mutex] { return takeRecursive(mutex); });
  return 0;
}

int __gthr_win32_recursive_mutex_trylock(__gthread_recursive_mutex_t* mutex) {
  return takeRecursive(mutex) ? 0 : 1;
}

int __gthr_win32_recursive_mutex_unlock(__gthread_recursive_mutex_t* mutex) {
  if (--mutex->depth == 0) {
    mutex->owner = 0;
    ::InterlockedExchange(&mutex->counter, -1);
  }
  return 0;
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
