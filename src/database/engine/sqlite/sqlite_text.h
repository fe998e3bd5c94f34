#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace vantrel::database {

// Texts come and go in the system code page; SQLite holds UTF-8.
[[nodiscard]] std::string engineText(std::string_view hostText);
[[nodiscard]] std::string hostText(std::string_view engineText);

// Values of a statement's parameters by index from 0, as engine texts; unset ones are null.
using ParameterValues = std::vector<std::optional<std::string>>;

// Binds an engine text to the parameter at the index from 0; gives SQLite's result.
int bindText(sqlite3_stmt* statement, int index, const std::string& text);

// Binds every value that is set; gives the first result that is not SQLITE_OK.
int bindAll(sqlite3_stmt* statement, const ParameterValues& values);

// The first parameter of the statement without a value, as a host text named as the
// statement names it (?2, or :name without its mark); none when every one has a value.
// SQLite alone would run such a statement with null for it, which the Jet engine refuses.
[[nodiscard]] std::optional<std::string> parameterWithoutValue(sqlite3_stmt* statement,
                                                               const ParameterValues& values);

}  // namespace vantrel::database
