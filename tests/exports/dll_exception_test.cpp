// A 32-bit host with structured handlers of its own around each export that may let an
// exception pass: the exception must reach the handler as one of the codes of the header,
// and the library must serve the next call as if nothing had happened.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "exports/structured_handler.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

constexpr int kNoFault = 0;
constexpr int kOutOfMemory = 1;
constexpr int kForeign = 2;

template <typename Function>
Function exported(HMODULE dll, const char* name) {
  // Through the generic function type, which the compiler accepts as any function's.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, name)));
}

// The paths of one call: an empty file is an empty database, whose first statement fails.
struct Paths {
  std::string database;
  std::string folder;
};

class DllExceptions : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed: " << ::GetLastError();
    injectFault = exported<int (*)(int)>(dll, "VantrelInjectFault");
    ASSERT_NE(injectFault, nullptr);
    paths.database = dir.write("empty.db", "");
    paths.folder = dir.path().string();
  }
  void TearDown() override { ::FreeLibrary(dll); }

  // The code that reached the host's handler for the call under the fault, and the boxes
  // the call showed before.
  struct Outcome {
    DWORD code;
    int boxes;
  };
  Outcome callUnder(int fault, void (*call)(void*)) {
    injectFault(fault);
    const DWORD code = vantrel::test::structuredExceptionOf(call, this);
    return {code, injectFault(kNoFault)};
  }

  // After the exception: more calls in the same process, each with its ordinary result.
  void expectNextCallsServed() {
    std::string header(25, '\0');
    header[20] = '\x01';
    const auto check = exported<int (*)(const char*, void*)>(dll, "IsDbFormatAccess2000");
    EXPECT_EQ(check(dir.write("new.mdb", header).c_str(), nullptr), 1);
    const auto versions =
        exported<int (*)(const char*, int*, int*, int*, int*, void*)>(dll, "GetDbVersionNumbers");
    int numbers[4] = {};
    // The empty database has no Schema table: a reported failure, -1.
    EXPECT_EQ(versions(paths.database.c_str(), &numbers[0], &numbers[1], &numbers[2], &numbers[3],
                       nullptr),
              -1);
    EXPECT_EQ(injectFault(kNoFault), 1);
  }

  HMODULE dll = ::LoadLibraryA(VANTREL_FAULTS_DLL);
  int (*injectFault)(int) = nullptr;
  vantrel::test::TempDir dir;
  Paths paths;
};

DllExceptions& self(void* context) { return *static_cast<DllExceptions*>(context); }

void formatCheck(void* context) {
  DllExceptions& test = self(context);
  exported<int (*)(const char*, void*)>(test.dll, "IsDbFormatAccess2000")(
      test.paths.database.c_str(), nullptr);
}

void versions(void* context) {
  DllExceptions& test = self(context);
  int numbers[4] = {};
  exported<int (*)(const char*, int*, int*, int*, int*, void*)>(test.dll, "GetDbVersionNumbers")(
      test.paths.database.c_str(), &numbers[0], &numbers[1], &numbers[2], &numbers[3], nullptr);
}

void versionsWithBuild(void* context) {
  DllExceptions& test = self(context);
  int numbers[5] = {};
  char buildType[64] = {};
  exported<int (*)(const char*, int*, int*, int*, char*, int*, int*, void*)>(
      test.dll, "GetDbVersionNumbersV2")(test.paths.database.c_str(), &numbers[0], &numbers[1],
                                         &numbers[2], buildType, &numbers[3], &numbers[4], nullptr);
}

void minSysVer(void* context) {
  DllExceptions& test = self(context);
  char text[32] = {};
  exported<int (*)(const char*, char*, unsigned, int, void*)>(test.dll, "GetAlgMinSysVer")(
      test.paths.database.c_str(), text, sizeof text, 0, nullptr);
}

void updateAlgs(void* context) {
  DllExceptions& test = self(context);
  exported<int (*)(const char*, const char*, int, int, void*)>(
      test.dll, "UpdateDbForInstalledAlgs")(test.paths.database.c_str(), test.paths.folder.c_str(),
                                            0, 1, nullptr);
}

TEST_F(DllExceptions, ReachTheHostsStructuredHandlerAndTheLibraryServesOn) {
  const struct {
    const char* name;
    void (*call)(void*);
    int fault;
    DWORD code;
    int boxes;  // the catch-all report of the database exports, shown before the raise
  } cases[] = {
      {"IsDbFormatAccess2000", &formatCheck, kOutOfMemory, VANTREL_EXCEPTION_OUT_OF_MEMORY, 0},
      {"IsDbFormatAccess2000", &formatCheck, kForeign, VANTREL_EXCEPTION_UNEXPECTED, 0},
      {"GetDbVersionNumbers", &versions, kForeign, VANTREL_EXCEPTION_UNEXPECTED, 1},
      {"GetDbVersionNumbersV2", &versionsWithBuild, kForeign, VANTREL_EXCEPTION_UNEXPECTED, 1},
      {"GetAlgMinSysVer", &minSysVer, kForeign, VANTREL_EXCEPTION_UNEXPECTED, 1},
      {"UpdateDbForInstalledAlgs", &updateAlgs, kForeign, VANTREL_EXCEPTION_UNEXPECTED, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = callUnder(c.fault, c.call);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.boxes, c.boxes);
    expectNextCallsServed();
  }
}

TEST_F(DllExceptions, MemoryRunningOutInADatabaseExportIsReportedAndNotRaised) {
  EXPECT_EQ(callUnder(kOutOfMemory, &minSysVer).code, 0U);
}

}  // namespace
