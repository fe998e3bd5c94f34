/*
 * Collects the named values of one command and prints them as a single JSON object or as plain
 * lines. Commands add fields in turn, and print chooses between two formatters that handle the
 * same three value types: integer, flag and text.
 */
#include "report.h"

#include <cstdio>
#include <iostream>

namespace vantrel::tool {
namespace {

// Text as a JSON string literal, quotes included; bytes above 0x7F pass unchanged.
std::string jsonQuote(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          (void)std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

std::string jsonValue(const Report::Value& value) {
  if (const auto* number = std::get_if<long long>(&value)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  return jsonQuote(std::get<std::string>(value));
}

std::string textValue(const Report::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "yes" : "no";
  return std::to_string(std::get<long long>(value));
}

}  // namespace

Report::Report(std::string command) : command_(std::move(command)) {}

Report& Report::add(std::string key, Value value) {
  // Fields keep the order in which they were added, and a repeated key gives a second entry
  // instead of replacing the first.
  fields_.emplace_back(std::move(key), std::move(value));
  return *this;
}

void Report::print(bool json) const {
  if (json) {
    // For init-db this gives {"command":"init-db","path":"a.db","created":true}. The plain form
    // prints "path: a.db" and "created: yes", without the command name.
    std::string line = "{\"command\":" + jsonQuote(command_);
    for (const auto& [key, value] : fields_) {
      line.append(",").append(jsonQuote(key)).append(":").append(jsonValue(value));
    }
    std::cout << line << "}\n";
    return;
  }
  for (const auto& [key, value] : fields_) std::cout << key << ": " << textValue(value) << '\n';
}

}  // namespace vantrel::tool
