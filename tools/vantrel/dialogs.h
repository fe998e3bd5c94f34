#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "context.h"

namespace vantrel::tool {

// Every message box of the library is recorded for the report, and written to standard
// error as "title: text". On Windows the real boxes show instead unless --no-dialogs is
// given.
void addDialogOption(CLI::App& app, Context& context);

// The texts of the boxes shown since the last call, one after the other, separated by a
// line feed; empty when none was shown.
std::string takeMessageBoxTexts();

// While it lives, the library's boxes are neither recorded nor shown: for a call that the
// tool makes again only to learn what the first one did.
class MutedMessageBoxes {
 public:
  MutedMessageBoxes();
  MutedMessageBoxes(const MutedMessageBoxes&) = delete;
  MutedMessageBoxes& operator=(const MutedMessageBoxes&) = delete;
  ~MutedMessageBoxes();
};

// Whether boxes are muted now.
bool messageBoxesMuted();

// For the platform's way of catching the boxes: records one.
void recordMessageBox(const char* text);

// Catches the library's boxes from now on; on Windows shows the real ones too unless the
// context's noDialogs is set when a box comes.
void catchMessageBoxes(const Context& context);

}  // namespace vantrel::tool
