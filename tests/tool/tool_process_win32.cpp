/*
 * Starts a command line as a Windows process with its standard streams on three files, and waits
 * for it for a limited time. The files are opened as inheritable handles, which close when
 * runProcess returns, on its early exit too.
 */
#include <windows.h>

#include <vector>

#include "tool_process.h"

namespace vantrel::test {
namespace {

constexpr DWORD kTimeoutMilliseconds = 60'000;

// An inheritable handle on a file, closed with the object.
class InheritedFile {
 public:
  InheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    // The TRUE marks the handle as inheritable; without it the child would not receive the file,
    // even though CreateProcessW is told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  ~InheritedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  [[nodiscard]] HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// Started directly rather than through the command interpreter, one process less to wait on.
int runProcess(const std::string& commandLine, const std::string& inputFile,
               const std::string& outputFile, const std::string& errorFile, bool utf8) {
  const InheritedFile input(inputFile, GENERIC_READ, OPEN_EXISTING);
  const InheritedFile output(outputFile, GENERIC_WRITE, CREATE_ALWAYS);
  const InheritedFile error(errorFile, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = error.get();
  PROCESS_INFORMATION process{};
  const UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
  const int size = static_cast<int>(commandLine.size());
  // UTF-8 never needs more UTF-16 units than it has bytes, and the extra element keeps the text
  // terminated. The buffer is writable because CreateProcessW may change the command line in
  // place.
  std::vector<wchar_t> line(commandLine.size() + 1, L'\0');
  MultiByteToWideChar(codePage, 0, commandLine.data(), size, line.data(), size);
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    return -1;
  }
  // This value stays in place on a timeout and also becomes the killed process's exit code; cast
  // back to int it is -1.
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, kTimeoutMilliseconds) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &status);
  } else {
    TerminateProcess(process.hProcess, status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace vantrel::test
