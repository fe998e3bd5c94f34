#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::tool {

// What one call gave: the export's result code and its outputs, printed either as
// readable lines or as one JSON object.
class Report {
 public:
  using Value = std::variant<long long, std::string, bool>;

  explicit Report(std::string command);

  Report& add(std::string key, Value value);
  void print(bool json) const;

 private:
  std::string command_;
  std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace vantrel::tool
