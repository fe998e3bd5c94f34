/*
 * Loads an in-process COM server, calls its DllUnregisterServer and returns the code that call
 * gives. The file check, the load and the symbol lookup come first, and each ends the call on
 * failure with VANTREL_E_FAIL and its own message.
 */
#include <cstdint>

#include "frame/error_buffer.h"
#include "frame/scratch_buffers.h"
#include "platform/platform.h"
#include "utilities/unregistration_entry.h"
#include "vantrel.h"

namespace {

using namespace vantrel;

enum class Failure { FileNotFound, CannotLoad, NoEntryPoint, NotUnregistered };

// Composed only for a caller that asked for a text: without an error buffer the shared
// scratch stays untouched.
void report(Failure failure, const char* path, char* errBuf, int errSize) {
  if (errBuf == nullptr) return;
  const char* text = "";
  switch (failure) {
    case Failure::FileNotFound:
      text = frame::formatMessage("File not found: %s", path);
      break;
    case Failure::CannotLoad:
      text = frame::formatMessage("Unable to load library: %s", path);
      break;
    case Failure::NoEntryPoint:
      text = frame::formatMessage("GetProcAddress() failed for file: %s", path);
      break;
    case Failure::NotUnregistered:
      text = frame::formatMessage("Unable to unregister file: %s", path);
      break;
  }
  frame::CopyToErrorBuffer(errBuf, errSize, text);
}

}  // namespace

extern "C" int UnregisterInprocServer(const char* path, char* errBuf, int errSize) {
  frame::clearErrorBuffer(errBuf, errSize);
  platform::Platform& os = platform::currentPlatform();
  // Checked before loading so that a missing file is told apart from one that exists but will not
  // load.
  if (!os.fileStatus(path)) {
    report(Failure::FileNotFound, path, errBuf, errSize);
    return VANTREL_E_FAIL;
  }
  const auto loaded = os.loadModule(path);
  if (!loaded) {
    report(Failure::CannotLoad, path, errBuf, errSize);
    return VANTREL_E_FAIL;
  }
  // Unloaded on every path from here; whether the unloading succeeds is not examined.
  const platform::UniqueModule& server = loaded.value;
  void* entry = os.findSymbol(server.get(), "DllUnregisterServer");
  if (entry == nullptr) {
    report(Failure::NoEntryPoint, path, errBuf, errSize);
    return VANTREL_E_FAIL;
  }
  // The entry's code lies in the loaded module, so server must stay in scope until the call
  // returns.
  const std::int32_t code = utilities::asUnregistrationEntry(entry)();
  // The test is for equality: any code other than VANTREL_S_OK brings the message, and the caller
  // receives that code unchanged.
  if (code != VANTREL_S_OK) report(Failure::NotUnregistered, path, errBuf, errSize);
  return code;
}
