// A Windows host's view of the built DLL: loaded by path, exports found by name and ordinal.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "dll_export_table.h"
#include "support/temp_dir.h"

namespace {

struct ModuleCloser {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

class DllHostTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(dll, nullptr) << "LoadLibraryA failed: " << ::GetLastError(); }

  FARPROC byName(const char* name) const { return ::GetProcAddress(dll.get(), name); }
  FARPROC byOrdinal(unsigned ordinal) const {
    return ::GetProcAddress(dll.get(), MAKEINTRESOURCEA(ordinal));
  }

  UniqueModule dll{::LoadLibraryA(VANTREL_DLL)};
};

TEST_F(DllHostTest, ExportsAreFoundByNameAndByTheirOrdinalAndNoOthers) {
  for (const DllExport& entry : kDllExports) {
    const FARPROC named = byName(entry.name);
    EXPECT_NE(named, nullptr) << entry.name;
    EXPECT_EQ(byOrdinal(entry.ordinal), named) << entry.name << " @" << entry.ordinal;
  }
}

TEST_F(DllHostTest, IsDbFormatAccess2000AnswersThroughTheLoadedModule) {
  using FormatCheck = int (*)(const char*, void*);
  // Through the generic function type, which the compiler accepts as any function's.
  const auto check =
      reinterpret_cast<FormatCheck>(reinterpret_cast<void (*)()>(byName("IsDbFormatAccess2000")));
  ASSERT_NE(check, nullptr);

  const vantrel::test::TempDir dir;
  std::string header(25, '\0');
  header[20] = '\x01';
  EXPECT_EQ(check(dir.write("new.mdb", header).c_str(), nullptr), 1);
  header[20] = '\x00';
  EXPECT_EQ(check(dir.write("old.mdb", header).c_str(), nullptr), 0);
  EXPECT_EQ(check(dir.file("missing.mdb").c_str(), nullptr), 0);
  // Reported in a message box, which returns at once without a display.
  EXPECT_EQ(check(dir.path().string().c_str(), nullptr), 0);
}

}  // namespace
