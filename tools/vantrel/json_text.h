#pragma once

#include <string>

namespace vantrel::tool {

// A text of the library's as JSON must carry it: UTF-8. On Windows the library's texts are
// in the system code page and are converted; elsewhere they are taken as UTF-8.
struct JsonText {
  std::string utf8;  // where exact is false, bytes that are not UTF-8 still stand in it
  bool exact = true;  // whether utf8 gives back every byte of the text
};

JsonText jsonText(const std::string& text);

}  // namespace vantrel::tool
