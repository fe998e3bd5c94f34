#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vantrel::test {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built vantrel tool with the arguments (already quoted for the command line),
// feeding input to its standard input.
ToolRun runTool(const std::string& arguments, const std::string& input = "");
// The same with the arguments in UTF-8 (on Windows; elsewhere they are bytes anyway).
ToolRun runToolUtf8(const std::string& arguments);

// A text quoted as one argument of the command line, whatever its bytes (but zero).
std::string inQuotes(const std::string& text);

// Every line of the output as a JSON object, read by a strict parser: one that is not
// JSON, or not UTF-8, fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& out);
// The one JSON object of the output.
nlohmann::json jsonObject(const std::string& out);

// The bytes of a text member as the library gave them: from its NAMEHex twin where the
// tool gave one, else the member's UTF-8 in the library's code page (Windows).
std::string libraryBytes(const nlohmann::json& object, const std::string& member);

// UTF-8 as the library's code page on Windows; unchanged elsewhere.
std::string inCodePage(const std::string& utf8);

}  // namespace vantrel::test
