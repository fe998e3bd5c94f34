#include <nlohmann/json.hpp>

#include "json_text.h"

namespace vantrel::tool {

JsonText jsonText(const std::string& text) {
  try {
    // The library's own check of UTF-8, strict as JSON parsers are.
    (void)nlohmann::json(text).dump();
    return {text, true};
  } catch (const nlohmann::json::type_error&) {
    return {text, false};
  }
}

}  // namespace vantrel::tool
