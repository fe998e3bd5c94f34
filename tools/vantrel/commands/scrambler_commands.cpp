/*
 * Registers encrypt and decrypt, which share one routine and differ in the export they pass to it
 * and in the size of the output buffer. The routine fetches the key, calls the export and reports
 * the text if the call succeeded.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "context.h"
#include "key_source.h"
#include "vantrel.h"

namespace vantrel::tool {
namespace {

using Transform = int (*)(const char* input, const char* key, char* output);

struct ScramblerCommand {
  std::string input;
  KeySource key;
};

// Runs one direction with an output buffer of the room the export documents.
void run(Context& context, const char* name, Transform transform, const ScramblerCommand& command,
         std::size_t outputSize) {
  // The key is fetched before the library is called, so an unreadable key file ends the run with
  // kToolFailure and no report.
  std::string key;
  try {
    key = command.key.read();
  } catch (const std::runtime_error& failure) {
    context.fail(failure.what());
    return;
  }
  // The export is not told this size, so the caller must compute enough room for the whole output
  // and its terminator.
  std::vector<char> output(outputSize, '\0');
  const int result = transform(command.input.c_str(), key.c_str(), output.data());
  Report report(name);
  report.add("result", result);
  if (result == VANTREL_OK) report.add("output", std::string(output.data()));
  context.finish(report, statusOf(result));
}

}  // namespace

void addScramblerCommands(CLI::App& app, Context& context) {
  auto encrypt = std::make_shared<ScramblerCommand>();
  auto* encryptCommand =
      app.add_subcommand("encrypt",
                         "Scramble a text under a key into upper-case hexadecimal (reversible, not "
                         "encryption: anyone with the library can undo it)");
  encryptCommand->add_option("TEXT", encrypt->input, "The text to scramble")->required();
  encrypt->key.addOptions(*encryptCommand);
  encryptCommand->callback([&context, encrypt] {
    // Two hexadecimal digits per input byte and a terminator: the 3 bytes of "abc" need 2 * 3 + 1
    // = 7.
    run(context, "encrypt", &EncryptString, *encrypt, 2 * encrypt->input.size() + 1);
  });

  auto decrypt = std::make_shared<ScramblerCommand>();
  auto* decryptCommand =
      app.add_subcommand("decrypt", "Turn a scrambled hexadecimal text back into its text");
  decryptCommand->add_option("HEX", decrypt->input, "The scrambled text")->required();
  decrypt->key.addOptions(*decryptCommand);
  decryptCommand->callback([&context, decrypt] {
    // The reverse: 6 digits give 3 bytes, and with the terminator 6 / 2 + 1 = 4.
    run(context, "decrypt", &DecryptString, *decrypt, decrypt->input.size() / 2 + 1);
  });
}

}  // namespace vantrel::tool
