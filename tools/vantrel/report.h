#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::tool {

// What one call gave: the export's result code and its outputs, printed either as
// readable lines or as one JSON object on one line.
class Report {
 public:
  using Value = std::variant<long long, std::string, bool>;

  explicit Report(std::string command);

  Report& add(std::string key, Value value);
  [[nodiscard]] bool has(const std::string& key) const;

  // As JSON a text is UTF-8. One whose bytes UTF-8 cannot give exactly has every bad byte
  // replaced by U+FFFD, and beside it the member KEYHex with all its bytes in hexadecimal.
  void print(bool json) const;

 private:
  std::string command_;
  std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace vantrel::tool
