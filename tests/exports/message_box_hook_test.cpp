/*
 * Provokes an error report of the library by passing it a directory where it expects a database
 * file, then checks where the report goes: to the function the host has set, or to standard error
 * when none is set. The hook outlives a single test, so both tests set it themselves before the
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

struct Box {
  void* owner;
  std::string text;
  std::string title;
  unsigned style;
};
// At namespace scope because the hook is a plain function pointer and receives no context to find
// a test's own list.
std::vector<Box> boxes;

int recordBox(void* owner, const char* text, const char* title, unsigned style) {
  boxes.push_back({owner, text, title != nullptr ? title : "(default)", style});
  return 1;
}

TEST(MessageBoxHook, ReceivesEveryBoxOfTheLibrary) {
  const vantrel::test::TempDir dir;
  boxes.clear();
  VantrelSetMessageBoxFn(&recordBox);
  int owner = 0;
  EXPECT_EQ(IsDbFormatAccess2000(dir.path().string().c_str(), &owner), 0);
  // Reset before the assertions: ASSERT_EQ leaves the test when it fails, and the recorder would
  // stay installed.
  VantrelSetMessageBoxFn(nullptr);

  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].owner, &owner);
  EXPECT_EQ(boxes[0].title, "Vantrel.dll Database Error");
  EXPECT_EQ(boxes[0].style, 0U);
  EXPECT_EQ(boxes[0].text, "Access to " + dir.path().string() +
                               " was denied.\n\nCFileException exception occurred in "
                               "Vantrel.dll while accessing file " +
                               dir.path().string());
}

TEST(MessageBoxHook, WithoutAHookTheReportGoesToStandardError) {
  const vantrel::test::TempDir dir;
  VantrelSetMessageBoxFn(nullptr);
  testing::internal::CaptureStderr();
  IsDbFormatAccess2000(dir.path().string().c_str(), nullptr);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.rfind("Vantrel.dll Database Error: Access to ", 0), 0U) << printed;
  EXPECT_EQ(printed.back(), '\n');
}

}  // namespace
