/*
 * Installs a process-wide filter that turns the library's two structured exceptions into a message
 * and the exit status kException.
 */
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "exit_status.h"
#include "library_exceptions.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

LONG WINAPI exitOnLibraryException(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  // Other exceptions, such as an access violation, go on to the system's usual handling.
  if (code != VANTREL_EXCEPTION_OUT_OF_MEMORY && code != VANTREL_EXCEPTION_UNEXPECTED) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  // ExitProcess does not return through main, so output still in buffers is written out first.
  std::cout.flush();
  std::cerr << kLibraryExceptionLine;
  std::fflush(nullptr);
  ExitProcess(kException);
}

}  // namespace

void exitOnLibraryExceptions() { SetUnhandledExceptionFilter(&exitOnLibraryException); }

}  // namespace vantrel::tool
