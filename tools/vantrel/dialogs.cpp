#include "dialogs.h"

#include <utility>

namespace vantrel::tool {
namespace {

std::string& recordedTexts() {
  static std::string texts;
  return texts;
}

bool muted = false;

}  // namespace

MutedMessageBoxes::MutedMessageBoxes() { muted = true; }
MutedMessageBoxes::~MutedMessageBoxes() { muted = false; }
bool messageBoxesMuted() { return muted; }

void addDialogOption(CLI::App& app, Context& context) {
#ifdef _WIN32
  app.add_flag("--no-dialogs", context.noDialogs,
               "Write the library's message boxes to standard error instead of showing them");
#else
  app.add_flag("--no-dialogs", context.noDialogs,
               "Accepted for scripts shared with Windows: message boxes always go to "
               "standard error here");
#endif
  catchMessageBoxes(context);
}

void recordMessageBox(const char* text) {
  std::string& texts = recordedTexts();
  if (!texts.empty()) texts += '\n';
  texts += text != nullptr ? text : "";
}

std::string takeMessageBoxTexts() { return std::exchange(recordedTexts(), {}); }

}  // namespace vantrel::tool
