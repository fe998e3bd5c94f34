#include <windows.h>

#include <cstdio>

#include "exit_status.h"
#include "library_exceptions.h"
#include "usage_errors.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

const Context* running = nullptr;

LONG WINAPI exitOnLibraryException(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (code != VANTREL_EXCEPTION_OUT_OF_MEMORY && code != VANTREL_EXCEPTION_UNEXPECTED) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  reportLibraryException(*running);
  std::fflush(nullptr);
  ExitProcess(kException);
}

}  // namespace

void exitOnLibraryExceptions(const Context& context) {
  running = &context;
  SetUnhandledExceptionFilter(&exitOnLibraryException);
}

}  // namespace vantrel::tool
