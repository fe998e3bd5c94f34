// The tool as a host of the DLL: an exception the library lets pass ends the run with
// status 6 on Windows too, where it arrives as a structured exception.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "tool/tool_process.h"

namespace {

TEST(ToolAsHost, ALibraryExceptionEndsTheRunWithStatusSix) {
  const vantrel::test::TempDir dir;
  // The tool loads the library from its own folder: there, the one that fails inside.
  std::filesystem::copy_file(VANTREL_TOOL, dir.path() / "vantrel.exe");
  std::filesystem::copy_file(VANTREL_FAULTS_DLL, dir.path() / "Vantrel.dll");
  const std::string file = dir.write("header.mdb", std::string(25, '\0'));
  const std::string errors = dir.file("errors.txt");

  std::ostringstream commandLine;
  commandLine << '"' << dir.file("vantrel.exe") << "\" is-access2000 \"" << file << '"';

  ASSERT_NE(SetEnvironmentVariableA("VANTREL_INJECTED_FAULT", "1"), FALSE);
  const int status =
      vantrel::test::runProcess(commandLine.str(), file, dir.file("output.txt"), errors);
  SetEnvironmentVariableA("VANTREL_INJECTED_FAULT", nullptr);

  EXPECT_EQ(status, 6);
  // Standard error in text mode: the line ends as Windows ends it.
  EXPECT_EQ(vantrel::test::readFile(errors), "the library raised an exception\r\n");
}

}  // namespace
