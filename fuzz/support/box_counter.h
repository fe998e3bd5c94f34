#pragma once

#include <string>

namespace vantrel::fuzz {

// Takes the library's message boxes for the process, so that reports cost no output, and
// remembers the last one.
struct BoxCounter {
  int count = 0;
  std::string lastText;

  void reset() {
    count = 0;
    lastText.clear();
  }
};

BoxCounter& installBoxCounter();

}  // namespace vantrel::fuzz
