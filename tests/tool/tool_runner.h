#pragma once

#include <map>
#include <string>

namespace vantrel::test {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built vantrel tool with the arguments (already quoted for the shell), feeding
// input to its standard input.
ToolRun runTool(const std::string& arguments, const std::string& input = "");

// The fields of one flat JSON object as the tool prints it: texts unquoted and unescaped,
// numbers and booleans as written.
std::map<std::string, std::string> parseFlatJson(const std::string& line);

// A path quoted for the shell that runs the tool.
std::string inQuotes(const std::string& path);

}  // namespace vantrel::test
