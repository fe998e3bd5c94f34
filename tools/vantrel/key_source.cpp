#include "key_source.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "file_names.h"

namespace vantrel::tool {
namespace {

// A key read from a stream ends at its line end, which is not part of it.
std::string firstLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  // getline removes the '\n' but leaves the '\r' of a Windows line end, so "k1\r\n" gives "k1".
  // Empty input gives an empty key.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

void KeySource::addOptions(CLI::App& command) {
  auto* group = command.add_option_group("key", "Where the key comes from (exactly one)");
  group->add_option("--key", key_,
                    "The key itself; visible to other users of the machine while it runs");
  group->add_flag("--key-stdin", fromStdin_, "Read the key from the first line of standard input");
  group->add_option("--key-file", file_, "Read the key from the first line of this file");
  // With exactly one source allowed, the order of the tests in read cannot hide a second one.
  group->require_option(1);
}

std::string KeySource::read() const {
  if (fromStdin_) return firstLine(std::cin);
  if (!file_.empty()) {
    std::ifstream in(nativePath(file_), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the key file " + libraryText(file_));
    return firstLine(in);
  }
  return libraryText(key_);
}

}  // namespace vantrel::tool
