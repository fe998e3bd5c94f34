// A host that holds mingw's shared runtime before it loads the DLL, as every host and plugin
// built with the compiler's defaults does: the DLL's failures must be handled inside it just
// as in a host without that runtime, and its load cycles must leave the heap as it was.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/heap_in_use.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

// Loaded by the host first, before any test loads the DLL.
HMODULE loadRuntime(const char* name) {
  const std::string path = (std::filesystem::path(VANTREL_SHARED_RUNTIME) / name).string();
  return ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
const HMODULE kSharedGcc = loadRuntime("libgcc_s_dw2-1.dll");
const HMODULE kSharedCxx = loadRuntime("libstdc++-6.dll");

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, name)));
}

// A file held open without sharing, as another program holds it.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : handle_(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile() { ::CloseHandle(handle_); }
  [[nodiscard]] bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class SharedRuntimeHost : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(kSharedGcc, nullptr) << "the shared runtime did not load: " << VANTREL_SHARED_RUNTIME;
    ASSERT_NE(kSharedCxx, nullptr) << "the shared runtime did not load: " << VANTREL_SHARED_RUNTIME;
    ASSERT_NE(dll_, nullptr) << "LoadLibraryA failed: " << ::GetLastError();
  }
  void TearDown() override { ::FreeLibrary(dll_); }

  HMODULE dll_ = ::LoadLibraryA(VANTREL_DLL);
};

TEST_F(SharedRuntimeHost, EveryFailureIsHandledInsideTheDll) {
  const vantrel::test::TempDir dir;
  const std::string missing = dir.file("missing.db");
  const std::string corrupt = dir.write("corrupt.db", std::string(4096, '\x5A'));
  const std::string locked = dir.write("locked.db", std::string(4096, '\0'));
  const std::string folder = dir.path().string();
  const LockedFile lock(locked);
  ASSERT_TRUE(lock.held());

  const auto versions =
      exported<int (*)(const char*, int*, int*, int*, int*, void*)>(dll_, "GetDbVersionNumbers");
  const auto versionsV2 =
      exported<int (*)(const char*, int*, int*, int*, char*, int*, int*, void*)>(
          dll_, "GetDbVersionNumbersV2");
  const auto minSysVer =
      exported<int (*)(const char*, char*, unsigned, int, void*)>(dll_, "GetAlgMinSysVer");
  const auto update = exported<int (*)(const char*, const char*, int, int, void*)>(
      dll_, "UpdateDbForInstalledAlgs");
  const auto format = exported<int (*)(const char*, void*)>(dll_, "IsDbFormatAccess2000");
  const auto find =
      exported<int (*)(const char*, const char*, char*, int, char*, int, unsigned char)>(
          dll_, "SubStringFind");
  const auto fileInfo =
      exported<int (*)(const char*, int, char*, unsigned)>(dll_, "GetFileInfoExt");
  const auto unregister =
      exported<int (*)(const char*, char*, int)>(dll_, "UnregisterInprocServer");
  const auto decrypt = exported<int (*)(const char*, const char*, char*)>(dll_, "DecryptString");

  int n[5] = {};
  char text[VANTREL_ERROR_TEXT_SIZE] = {};
  char more[VANTREL_ERROR_TEXT_SIZE] = {};
  const struct {
    const char* name;
    int result;
    int expected;
  } cases[] = {
      {"GetDbVersionNumbers, missing file",
       versions(missing.c_str(), &n[0], &n[1], &n[2], &n[3], nullptr), VANTREL_FAILED},
      {"GetDbVersionNumbers, corrupt file",
       versions(corrupt.c_str(), &n[0], &n[1], &n[2], &n[3], nullptr), VANTREL_FAILED},
      {"GetDbVersionNumbersV2, missing file",
       versionsV2(missing.c_str(), &n[0], &n[1], &n[2], text, &n[3], &n[4], nullptr),
       VANTREL_FAILED},
      {"GetAlgMinSysVer, family 7", minSysVer(missing.c_str(), text, sizeof text, 7, nullptr),
       VANTREL_FAILED},
      {"GetAlgMinSysVer, missing file", minSysVer(missing.c_str(), text, sizeof text, 0, nullptr),
       VANTREL_FAILED},
      {"UpdateDbForInstalledAlgs, locked database",
       update(locked.c_str(), folder.c_str(), VANTREL_FAMILY_HX, 1, nullptr), VANTREL_FAILED},
      {"IsDbFormatAccess2000, locked file", format(locked.c_str(), nullptr), VANTREL_FORMAT_OTHER},
      {"IsDbFormatAccess2000, folder", format(folder.c_str(), nullptr), VANTREL_FORMAT_OTHER},
      {"SubStringFind, missing file",
       find("BUILD=", missing.c_str(), text, sizeof text, more, sizeof more, 0),
       VANTREL_FIND_CANNOT_OPEN},
      {"GetFileInfoExt, missing file",
       fileInfo(missing.c_str(), VANTREL_TIME_MODIFIED, text, sizeof text), VANTREL_FAILED},
      {"UnregisterInprocServer, missing file", unregister(missing.c_str(), more, sizeof more),
       VANTREL_E_FAIL},
      {"DecryptString, not a scrambled text", decrypt("XYZ", "key", text), VANTREL_FAILED},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

void loadCallUnload(int cycles) {
  for (int cycle = 0; cycle < cycles; ++cycle) {
    HMODULE dll = ::LoadLibraryA(VANTREL_DLL);
    ASSERT_NE(dll, nullptr) << "cycle " << cycle << ": LoadLibraryA failed: " << ::GetLastError();
    int code = 0;
    int major = 0;
    int minor = 0;
    EXPECT_EQ(exported<int (*)(int*, int*, int*)>(dll, "GetOSVersion")(&code, &major, &minor),
              VANTREL_OK);
    ASSERT_NE(::FreeLibrary(dll), FALSE) << "cycle " << cycle;
  }
}

TEST(SharedRuntimeHostCycles, LoadCyclesLeaveTheHeapAsItWas) {
  ASSERT_NE(kSharedGcc, nullptr) << "the shared runtime did not load: " << VANTREL_SHARED_RUNTIME;
  // The first cycles bring in what the system keeps once loaded.
  loadCallUnload(100);
  const std::uint64_t heap = vantrel::test::heapBytesInUse();
  const std::uint64_t addressSpace = vantrel::test::addressSpaceInUse();
  loadCallUnload(2000);
  EXPECT_EQ(vantrel::test::heapBytesInUse(), heap);
  EXPECT_EQ(vantrel::test::addressSpaceInUse(), addressSpace);
}

}  // namespace
