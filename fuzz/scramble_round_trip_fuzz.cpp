// Any text under any key scrambles to exactly 2n upper-case hexadecimal digits within
// 2n + 1 bytes, and unscrambles to the same text within n + 1 bytes. Input: the text, a
// zero byte, the key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/check.h"
#include "support/exact_buffer.h"
#include "support/input_fields.h"
#include "support/upper_hex.h"
#include "vantrel.h"

namespace {

using vantrel::fuzz::check;
using vantrel::test::isUpperHex;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::fuzz::InputFields fields(data, size);
  const std::string text = fields.nextText();
  const std::string key = fields.nextText();
  if (text.empty() || key.empty()) return 0;

  const std::size_t n = text.size();
  const vantrel::fuzz::ExactBuffer scrambled(2 * n + 1);
  check(EncryptString(text.c_str(), key.c_str(), scrambled.data()) == 0);
  const char* digits = scrambled.data();
  check(std::strlen(digits) == 2 * n && std::all_of(digits, digits + 2 * n, isUpperHex));

  const vantrel::fuzz::ExactBuffer restored(n + 1);
  check(DecryptString(digits, key.c_str(), restored.data()) == 0);
  check(restored.data() == text);
  return 0;
}
