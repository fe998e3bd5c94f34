/*
 * Adds the --no-dialogs flag, which on Windows redirects the library's message boxes and elsewhere
 * is merely accepted.
 */
#include "dialogs.h"

namespace vantrel::tool {

void addDialogOption(CLI::App& app, Context& context) {
#ifdef _WIN32
  app.add_flag("--no-dialogs", context.noDialogs,
               "Write the library's message boxes to standard error instead of showing them");
  // The flag has no value until parsing is done, and this callback runs before those of the
  // subcommands, so the redirection is in place for their library calls.
  app.parse_complete_callback([&context] {
    if (context.noDialogs) routeMessageBoxesToStandardError();
  });
#else
  app.add_flag("--no-dialogs", context.noDialogs,
               "Accepted for scripts shared with Windows: message boxes always go to "
               "standard error here");
#endif
}

}  // namespace vantrel::tool
