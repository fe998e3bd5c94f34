// Any scrambled text under any key. Input: the key, a zero byte, the scrambled text.
// DecryptString must stay within L div 2 + 1 bytes, leave its inputs alone, and agree with
// EncryptString: whatever it restores whole scrambles back to the same digits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/check.h"
#include "support/exact_buffer.h"
#include "support/input_fields.h"
#include "vantrel.h"

namespace {

using vantrel::fuzz::check;

bool isScrambledForm(const std::string& text) {
  return text.size() % 2 == 0 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= 'F'; });
}

// The seven characters between '9' and 'A' decode as '0' does.
std::string canonicalDigits(std::string text) {
  for (char& c : text) {
    if (c > '9' && c < 'A') c = '0';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::fuzz::InputFields fields(data, size);
  const std::string key = fields.nextText();
  const std::string scrambled = fields.nextText();
  const std::string keyBefore = key;
  const std::string scrambledBefore = scrambled;

  const std::size_t room = scrambled.size() / 2 + 1;
  const vantrel::fuzz::ExactBuffer plain(room);
  const int result = DecryptString(scrambled.c_str(), key.c_str(), plain.data());
  check(key == keyBefore && scrambled == scrambledBefore);

  if (key.empty() || scrambled.empty()) {
    check(result == -1 && plain.untouchedFrom(0));
    return 0;
  }
  if (!isScrambledForm(scrambled)) {
    check(result == -1 && plain.data()[0] == '\0' && plain.untouchedFrom(1));
    return 0;
  }
  const std::size_t length = std::strlen(plain.data());
  check(length < room && plain.untouchedFrom(length + 1));
  check(result == (length > 0 ? 0 : -1));
  if (length + 1 == room) {
    const vantrel::fuzz::ExactBuffer again(2 * length + 1);
    check(EncryptString(plain.data(), key.c_str(), again.data()) == 0);
    check(again.data() == canonicalDigits(scrambled));
  }
  return 0;
}
