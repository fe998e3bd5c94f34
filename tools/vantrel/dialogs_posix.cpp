#include <cstdio>

#include "dialogs.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

// As the library writes a box without a hook: "title: text" on standard error.
int printBox(void* /*owner*/, const char* text, const char* title, unsigned /*style*/) {
  if (messageBoxesMuted()) return 0;
  (void)std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "Error", text);
  recordMessageBox(text);
  return 0;
}

}  // namespace

void catchMessageBoxes(const Context& /*context*/) { VantrelSetMessageBoxFn(&printBox); }

}  // namespace vantrel::tool
