#include <algorithm>
#include <cstring>

#include "scrambler/scramble_text.h"
#include "vantrel.h"

namespace {

// Copies the worker's text up to and including its zero; an empty text counts as failure.
int deliver(const std::optional<vantrel::scrambler::WorkingBuffer>& result, char* output) {
  if (!result) return VANTREL_FAILED;
  const char* text = result->chars();
  const std::size_t length = std::strlen(text);
  std::copy_n(text, length + 1, output);
  return length == 0 ? VANTREL_FAILED : VANTREL_OK;
}

}  // namespace

extern "C" int EncryptString(const char* plainText, const char* key, char* scrambledText) {
  return deliver(vantrel::scrambler::ScrambleText(plainText, key), scrambledText);
}

extern "C" int DecryptString(const char* scrambledText, const char* key, char* plainText) {
  return deliver(vantrel::scrambler::UnscrambleText(scrambledText, key), plainText);
}
