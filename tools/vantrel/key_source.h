#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace vantrel::tool {

// The scrambler key, from the command line, standard input or a file. A key on the command
// line is visible to other users of the machine; the other two are not.
class KeySource {
 public:
  void addOptions(CLI::App& command);
  // The key; throws std::runtime_error when it cannot be read.
  [[nodiscard]] std::string read() const;

 private:
  std::string key_;
  bool fromStdin_ = false;
  std::string file_;
};

}  // namespace vantrel::tool
