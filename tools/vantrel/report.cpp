#include "report.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "json_text.h"

namespace vantrel::tool {
namespace {

std::string hexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4U];
    hex += kDigits[byte & 0xFU];
  }
  return hex;
}

void addJson(nlohmann::ordered_json& object, const std::string& key, const Report::Value& value) {
  if (const auto* number = std::get_if<long long>(&value)) {
    object[key] = *number;
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    object[key] = *flag;
  } else {
    const std::string& bytes = std::get<std::string>(value);
    const JsonText text = jsonText(bytes);
    object[key] = text.utf8;
    if (!text.exact) object[key + "Hex"] = hexOf(bytes);
  }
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

bool Report::has(const std::string& key) const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [&key](const auto& field) { return field.first == key; });
}

void Report::print(bool json) const {
  if (json) {
    nlohmann::ordered_json object;
    object["command"] = command_;
    for (const auto& [key, value] : fields_) addJson(object, key, value);
    std::cout << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return;
  }
  for (const auto& [key, value] : fields_) std::cout << key << ": " << textValue(value) << '\n';
}

}  // namespace vantrel::tool
