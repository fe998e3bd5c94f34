// A host that loads the DLL when it needs it, for hours: every load and unload must give
// back all it took, whether an export was called in between or not.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/process_resources.h"
#include "support/temp_dir.h"

namespace {

constexpr int kCycles = 2000;

// The lowest free TLS index: it climbs with every slot left allocated.
DWORD lowestFreeTlsIndex() {
  const DWORD index = ::TlsAlloc();
  ::TlsFree(index);
  return index;
}

// Reserved and committed bytes of the address space.
std::uint64_t addressSpaceInUse() {
  std::uint64_t used = 0;
  MEMORY_BASIC_INFORMATION region{};
  const char* address = nullptr;
  while (::VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State != MEM_FREE) used += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  return used;
}

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, name)));
}

// Some cycles call exports: a format check that fails inside (a C++ exception thrown and
// caught in the DLL, then a message box), and a database query that starts the engine and COM.
void callExports(HMODULE dll, int cycle, const std::string& folder, const std::string& missing) {
  if (cycle % 10 == 1) {
    const auto check = exported<int (*)(const char*, void*)>(dll, "IsDbFormatAccess2000");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check(folder.c_str(), nullptr), 0);
  }
  if (cycle % 100 == 2) {
    const auto versions =
        exported<int (*)(const char*, int*, int*, int*, int*, void*)>(dll, "GetDbVersionNumbers");
    ASSERT_NE(versions, nullptr);
    int numbers[4] = {};
    EXPECT_EQ(
        versions(missing.c_str(), &numbers[0], &numbers[1], &numbers[2], &numbers[3], nullptr), -1);
  }
}

TEST(DllLoadCycles, LoadAndUnloadGiveBackEveryTlsSlotHandleAndByte) {
  const vantrel::test::TempDir dir;
  const std::string folder = dir.path().string();
  const std::string missing = dir.file("missing.db");
  // The first cycles bring in what the system keeps once loaded (the system DLLs the DLL
  // imports, COM's own state, the message box's window classes).
  for (int cycle = 0; cycle < 200; ++cycle) {
    HMODULE dll = ::LoadLibraryA(VANTREL_DLL);
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed: " << ::GetLastError();
    callExports(dll, cycle, folder, missing);
    ASSERT_NE(::FreeLibrary(dll), FALSE);
  }
  const DWORD tlsIndex = lowestFreeTlsIndex();
  const auto resources = vantrel::test::takeProcessResources();
  const std::uint64_t addressSpace = addressSpaceInUse();

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    HMODULE dll = ::LoadLibraryA(VANTREL_DLL);
    ASSERT_NE(dll, nullptr) << "cycle " << cycle << ": LoadLibraryA failed: " << ::GetLastError();
    callExports(dll, cycle, folder, missing);
    ASSERT_NE(::FreeLibrary(dll), FALSE) << "cycle " << cycle;
  }

  EXPECT_EQ(lowestFreeTlsIndex(), tlsIndex);
  const auto after = vantrel::test::takeProcessResources();
  EXPECT_EQ(after.handles, resources.handles) << vantrel::test::describeChange(resources, after);
  EXPECT_EQ(after.modules, resources.modules) << vantrel::test::describeChange(resources, after);
  // The heap may keep a little of what it grew; a leak per cycle would be far more.
  EXPECT_LE(addressSpaceInUse(), addressSpace + 1024 * 1024);
}

}  // namespace
