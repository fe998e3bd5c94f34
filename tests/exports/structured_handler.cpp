#include "exports/structured_handler.h"

#include <setjmp.h>

namespace vantrel::test {
namespace {

// A registration of the thread's handler chain, followed by what this handler needs.
struct Guard {
  EXCEPTION_REGISTRATION_RECORD registration;
  jmp_buf resume;
  DWORD code;
};

// The head of the thread's handler chain, at the start of its information block (fs:0).
EXCEPTION_REGISTRATION_RECORD* chainHead() {
  EXCEPTION_REGISTRATION_RECORD* head = nullptr;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

void setChainHead(EXCEPTION_REGISTRATION_RECORD* head) {
  asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}

EXCEPTION_DISPOSITION NTAPI handle(EXCEPTION_RECORD* record, void* frame, CONTEXT* /*context*/,
                                   void* /*dispatcher*/) {
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0) {
    return ExceptionContinueSearch;
  }
  auto* guard = static_cast<Guard*>(frame);
  guard->code = record->ExceptionCode;
  // The registrations after ours (the system's dispatcher) are unwound, then ours removed.
  RtlUnwind(frame, nullptr, record, nullptr);
  setChainHead(guard->registration.Next);
  longjmp(guard->resume, 1);
}

}  // namespace

DWORD structuredExceptionOf(void (*call)(void* context), void* context) {
  Guard guard{};
  if (setjmp(guard.resume) != 0) return guard.code;
  guard.registration.Next = chainHead();
  guard.registration.Handler = &handle;
  setChainHead(&guard.registration);
  call(context);
  setChainHead(guard.registration.Next);
  return 0;
}

}  // namespace vantrel::test
