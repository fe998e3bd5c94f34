#include <dlfcn.h>

#include <cstdio>

#include "dialogs.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

// As the library writes a box without a hook: "title: text" on standard error.
int printBox(void* /*owner*/, const char* text, const char* title, unsigned /*style*/) {
  if (messageBoxesMuted()) return 0;
  std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "Error", text);
  recordMessageBox(text);
  return 0;
}

// The exports read the hook of the library they live in, which need not be the copy that
// the name binds to here: the check's archive brings the library's objects into the tool
// as well. So the hook is set in the library of an export the tool calls.
void installInExportsLibrary(VantrelMessageBoxFn hook) {
  Dl_info library{};
  if (dladdr(reinterpret_cast<void*>(&GetDbVersionNumbers), &library) == 0) return;
  void* handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return;
  if (void* set = dlsym(handle, "VantrelSetMessageBoxFn")) {
    reinterpret_cast<void (*)(VantrelMessageBoxFn)>(set)(hook);
  }
  dlclose(handle);
}

}  // namespace

void catchMessageBoxes(const Context& /*context*/) {
  VantrelSetMessageBoxFn(&printBox);
  installInExportsLibrary(&printBox);
}

}  // namespace vantrel::tool
