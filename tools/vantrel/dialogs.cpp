#include "dialogs.h"

#include <cstdio>

#include "vantrel.h"

namespace vantrel::tool {
namespace {

#ifndef _WIN32
int printBox(void* /*ownerWindow*/, const char* text, const char* title, unsigned /*style*/) {
  (void)std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "Error", text);
  return 1;
}
#endif

}  // namespace

void addDialogOption(CLI::App& app, Context& context) {
#ifdef _WIN32
  app.add_flag("--no-dialogs", context.noDialogs,
               "Write the library's message boxes to standard error instead of showing them");
  app.parse_complete_callback([&context] {
    if (context.noDialogs) routeMessageBoxesToStandardError();
  });
#else
  app.add_flag("--no-dialogs", context.noDialogs,
               "Accepted for scripts shared with Windows: message boxes always go to "
               "standard error here");
  VantrelSetMessageBoxFn(&printBox);
#endif
}

}  // namespace vantrel::tool
