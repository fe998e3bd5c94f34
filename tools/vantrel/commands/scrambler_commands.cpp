#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "context.h"
#include "file_names.h"
#include "key_source.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

using Transform = int (*)(const char* input, const char* key, char* output);

struct ScramblerCommand {
  std::string input;
  KeySource key;
};

// The digits of the scrambled text form, as the export's contract lists them.
constexpr std::string_view kScrambledDigits = "0123456789ABCDEF";

// Why a direction gave -1, from what the export's contract rules out.
std::string whyFailed(bool decrypting, const std::string& input, const std::string& key) {
  if (input.empty()) return decrypting ? "the scrambled text is empty" : "the text is empty";
  if (key.empty()) return "the key is empty";
  if (!decrypting) return "the library ran out of memory";
  const std::size_t stray = input.find_first_not_of(kScrambledDigits);
  if (stray != std::string::npos) {
    return "not a scrambled text: character " + std::to_string(stray + 1) +
           " is not one of 0-9 and A-F";
  }
  if (input.size() % 2 != 0) return "not a scrambled text: its length is odd";
  return "the text comes out empty: its first byte unscrambles to zero (is it the right key?), "
         "or the library ran out of memory";
}

// Runs one direction with an output buffer of the room the export documents.
void run(Context& context, const char* name, Transform transform, const ScramblerCommand& command) {
  const bool decrypting = transform == &DecryptString;
  Report report(name);
  std::string key;
  try {
    key = command.key.read();
  } catch (const std::runtime_error& failure) {
    context.fail(report, failure.what(), kCannotOpen);
    return;
  }
  const std::string input = libraryText(command.input);
  std::vector<char> output(decrypting ? input.size() / 2 + 1 : 2 * input.size() + 1, '\0');
  const int result = transform(input.c_str(), key.c_str(), output.data());
  report.add("result", result);
  if (result != VANTREL_OK) {
    context.fail(report, std::string(name) + ": " + whyFailed(decrypting, input, key),
                 kLibraryFailure);
    return;
  }
  report.add("output", std::string(output.data()));
  context.finish(report, kSuccess);
}

}  // namespace

void addScramblerCommands(CLI::App& app, Context& context) {
  const std::string statuses = exitStatusHelp({kSuccess, kUsage, kCannotOpen, kLibraryFailure}) +
                               " Status 3: the key file cannot be read.";
  auto encrypt = std::make_shared<ScramblerCommand>();
  auto* encryptCommand =
      app.add_subcommand("encrypt",
                         "Scramble a text under a key into upper-case hexadecimal (reversible, not "
                         "encryption: anyone with the library can undo it)");
  encryptCommand->add_option("TEXT", encrypt->input, "The text to scramble")->required();
  encrypt->key.addOptions(*encryptCommand);
  encryptCommand->footer(statuses);
  encryptCommand->callback(
      [&context, encrypt] { run(context, "encrypt", &EncryptString, *encrypt); });

  auto decrypt = std::make_shared<ScramblerCommand>();
  auto* decryptCommand =
      app.add_subcommand("decrypt", "Turn a scrambled hexadecimal text back into its text");
  decryptCommand->add_option("HEX", decrypt->input, "The scrambled text")->required();
  decrypt->key.addOptions(*decryptCommand);
  decryptCommand->footer(statuses);
  decryptCommand->callback(
      [&context, decrypt] { run(context, "decrypt", &DecryptString, *decrypt); });
}

}  // namespace vantrel::tool
