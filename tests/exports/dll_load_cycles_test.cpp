// A host that loads the DLL when it needs it, for hours, and calls it on its main thread and
// on a worker that outlives every load: every load and unload must give back all it took,
// to the byte of every heap.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/heap_in_use.h"
#include "support/process_resources.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"

namespace {

constexpr int kCycles = 2000;

// The lowest free TLS index: it climbs with every slot left allocated.
DWORD lowestFreeTlsIndex() {
  const DWORD index = ::TlsAlloc();
  ::TlsFree(index);
  return index;
}

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, name)));
}

// Runs calls on a thread of the host's that lives across every cycle, one call at a time.
class Worker {
 public:
  Worker() : thread_(::CreateThread(nullptr, 0, &Worker::run, this, 0, nullptr)) {}
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker() {
    call([] {});
    stopping_ = true;
    ::SetEvent(go_);
    ::WaitForSingleObject(thread_, INFINITE);
    for (HANDLE handle : {thread_, go_, done_}) ::CloseHandle(handle);
  }

  template <typename Call>
  void call(Call work) {
    task_ = [](void* context) { (*static_cast<Call*>(context))(); };
    context_ = &work;
    ::SetEvent(go_);
    ::WaitForSingleObject(done_, INFINITE);
  }

 private:
  static DWORD WINAPI run(void* self) {
    auto& worker = *static_cast<Worker*>(self);
    for (;;) {
      ::WaitForSingleObject(worker.go_, INFINITE);
      if (worker.stopping_) return 0;
      worker.task_(worker.context_);
      ::SetEvent(worker.done_);
    }
  }

  HANDLE go_ = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE done_ = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
  void (*task_)(void*) = nullptr;
  void* context_ = nullptr;
  bool stopping_ = false;
  HANDLE thread_;
};

struct Calls {
  std::string database;  // the example schema database
  std::string folder;
  std::string missing;
};

// Every cycle calls exports: a successful database query, which starts SQLite, the engine and
// COM; on the long-lived worker a format check that fails inside (a C++ exception thrown and
// caught in the DLL, then a message box); now and then a query that fails.
void callExports(HMODULE dll, int cycle, const Calls& calls, Worker& worker) {
  const auto versions =
      exported<int (*)(const char*, int*, int*, int*, int*, void*)>(dll, "GetDbVersionNumbers");
  ASSERT_NE(versions, nullptr);
  int numbers[4] = {};
  EXPECT_EQ(
      versions(calls.database.c_str(), &numbers[0], &numbers[1], &numbers[2], &numbers[3], nullptr),
      0);
  const auto check = exported<int (*)(const char*, void*)>(dll, "IsDbFormatAccess2000");
  ASSERT_NE(check, nullptr);
  worker.call([&] { EXPECT_EQ(check(calls.folder.c_str(), nullptr), 0); });
  if (cycle % 100 == 2) {
    EXPECT_EQ(versions(calls.missing.c_str(), &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                       nullptr),
              -1);
  }
}

void cycle(int cycles, const Calls& calls, Worker& worker) {
  for (int cycle = 0; cycle < cycles; ++cycle) {
    HMODULE dll = ::LoadLibraryA(VANTREL_DLL);
    ASSERT_NE(dll, nullptr) << "cycle " << cycle << ": LoadLibraryA failed: " << ::GetLastError();
    callExports(dll, cycle, calls, worker);
    ASSERT_NE(::FreeLibrary(dll), FALSE) << "cycle " << cycle;
  }
}

TEST(DllLoadCycles, LoadAndUnloadGiveBackEveryTlsSlotHandleAndByte) {
  const vantrel::test::TempDir dir;
  const Calls calls{vantrel::test::createExampleDatabase(dir.file("schema.db")),
                    dir.path().string(), dir.file("missing.db")};
  Worker worker;
  // The first cycles bring in what the system keeps once loaded (the system DLLs the DLL
  // imports, COM's own state, the message box's window classes).
  cycle(100, calls, worker);
  const DWORD tlsIndex = lowestFreeTlsIndex();
  const auto resources = vantrel::test::takeProcessResources();
  const std::uint64_t heap = vantrel::test::heapBytesInUse();
  const std::uint64_t addressSpace = vantrel::test::addressSpaceInUse();

  cycle(kCycles, calls, worker);

  EXPECT_EQ(vantrel::test::heapBytesInUse(), heap);
  EXPECT_EQ(vantrel::test::addressSpaceInUse(), addressSpace);
  EXPECT_EQ(lowestFreeTlsIndex(), tlsIndex);
  const auto after = vantrel::test::takeProcessResources();
  EXPECT_EQ(after.handles, resources.handles) << vantrel::test::describeChange(resources, after);
  EXPECT_EQ(after.modules, resources.modules) << vantrel::test::describeChange(resources, after);
}

}  // namespace
