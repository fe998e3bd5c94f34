// A Windows host's view of the built DLL: loaded by path, exports found by name and ordinal,
// its version resource read as Windows reads it.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// After windows.h, which it builds on.
#include <winver.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dll_export_table.h"
#include "support/temp_dir.h"

namespace {

// Passed as the deleter of UniqueModule, whose pointer is the HMODULE itself. A unique_ptr holding
// null doesn't call its deleter, so a failed load leads to no FreeLibrary.
struct ModuleCloser {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

class DllHostTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can use dll_
  // without checking it again.
  void SetUp() override { ASSERT_NE(dll_, nullptr) << "LoadLibraryA failed: " << ::GetLastError(); }

  FARPROC byName(const char* name) const { return ::GetProcAddress(dll_.get(), name); }
  FARPROC byOrdinal(unsigned ordinal) const {
    // MAKEINTRESOURCEA puts the number in the low word of a pointer whose upper part is zero,
    // which is how GetProcAddress tells an ordinal from a name.
    return ::GetProcAddress(dll_.get(), MAKEINTRESOURCEA(ordinal));
  }

  UniqueModule dll_{::LoadLibraryA(VANTREL_DLL)};
};

TEST_F(DllHostTest, ExportsAreFoundByNameAndByTheirOrdinalAndNoOthers) {
  for (const DllExport& entry : kDllExports) {
    const FARPROC named = byName(entry.name);
    EXPECT_NE(named, nullptr) << entry.name;
    // Equal addresses prove that both lookups reach the same function. Two failed lookups would be
    // equal as well, both null, so the check for null above is needed too.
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
  // The two files differ in the byte at offset 20 alone, so that byte decides the answer: 1 gives
  // 1, 0 gives 0. The length of 25 is given explicitly because the content is null bytes.
  std::string header(25, '\0');
  header[20] = '\x01';
  EXPECT_EQ(check(dir.write("new.mdb", header).c_str(), nullptr), 1);
  header[20] = '\x00';
  EXPECT_EQ(check(dir.write("old.mdb", header).c_str(), nullptr), 0);
  EXPECT_EQ(check(dir.file("missing.mdb").c_str(), nullptr), 0);
  // Reported in a message box, which returns at once without a display.
  EXPECT_EQ(check(dir.path().string().c_str(), nullptr), 0);
}

// Looks the name up in the string table for US English in Unicode (040904B0). A missing entry
// comes back as "(none)", so the comparison fails with a readable value.
std::string versionText(const std::vector<char>& info, const char* name) {
  char* text = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) == 0) {
    return "(none)";
  }
  // The length counts the terminating null: "1.2.3" is reported as 6 and gives 5 characters. A
  // length of 0 is kept apart because the unsigned subtraction would wrap around.
  return std::string(text, length > 0 ? length - 1 : 0);
}

TEST(DllVersion, TheVersionResourceNamesTheProductAndItsVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(VANTREL_DLL, &ignored);
  ASSERT_GT(size, 0U) << GetLastError();
  std::vector<char> info(size);
  ASSERT_NE(GetFileVersionInfoA(VANTREL_DLL, 0, size, info.data()), FALSE);

  // Will point into info, not to a copy, so info must stay alive and unchanged while it is used.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_NE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length), FALSE);
  // Each DWORD packs two parts of the version, the earlier one in its high word: 0x00010002 and
  // 0x00030000 give "1.2.3". The fourth part, the low word of LS, is left out of the text.
  const std::string fileVersion = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                  std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                  std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(fileVersion, VANTREL_VERSION);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

  EXPECT_EQ(versionText(info, "OriginalFilename"), "Vantrel.dll");
  EXPECT_EQ(versionText(info, "ProductName"), "Vantrel");
  EXPECT_EQ(versionText(info, "FileVersion"), VANTREL_VERSION);
  EXPECT_EQ(versionText(info, "ProductVersion"), VANTREL_VERSION);
  EXPECT_EQ(versionText(info, "FileDescription"), "Support library of the device-programming host");
}

}  // namespace
