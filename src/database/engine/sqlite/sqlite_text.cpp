#include "database/engine/sqlite/sqlite_text.h"

#include <sqlite3.h>

#include <string>

#include "platform/platform.h"

namespace vantrel::database {

std::string engineText(std::string_view hostText) {
  return platform::currentPlatform().engineText(hostText);
}

std::string hostText(std::string_view engineText) {
  return platform::currentPlatform().hostText(engineText);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before this returns, so the caller's text may
// change or go at once.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index + 1, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

int bindAll(sqlite3_stmt* statement, const ParameterValues& values) {
  for (std::size_t index = 0; index < values.size(); ++index) {
    // Skipping leaves the parameter as it is: null on a fresh statement, but the old value on a
    // reused one unless its bindings are cleared first.
    if (!values[index]) continue;
    const int result = bindText(statement, static_cast<int>(index), *values[index]);
    if (result != SQLITE_OK) return result;
  }
  return SQLITE_OK;
}

std::optional<std::string> parameterWithoutValue(sqlite3_stmt* statement,
                                                 const ParameterValues& values) {
  const int count = sqlite3_bind_parameter_count(statement);
  for (int index = 0; index < count; ++index) {
    const auto position = static_cast<std::size_t>(index);
    if (position < values.size() && values[position]) continue;
    const char* name = sqlite3_bind_parameter_name(statement, index + 1);
    if (name == nullptr) return std::string(1, '?').append(std::to_string(index + 1));
    return hostText(name[0] == '?' ? name : name + 1);
  }
  return std::nullopt;
}

}  // namespace vantrel::database
