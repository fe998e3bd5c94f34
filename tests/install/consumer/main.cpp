// A host in miniature: scrambles a text through the installed library and back.
#include <cstring>

#include "vantrel.h"

int main() {
  char scrambled[16] = {};
  char text[8] = {};
  if (EncryptString("host", "key", scrambled) != 0) return 1;
  if (DecryptString(scrambled, "key", text) != 0) return 2;
  return std::strcmp(text, "host") == 0 ? 0 : 3;
}
