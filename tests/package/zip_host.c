/* A C host built against the unpacked Windows package alone. */
#include <stdio.h>
#include <string.h>

#include "vantrel.h"

/* The exit code names the step that failed: 1 for the version query, 2 for scrambling, 3 for a
   round trip that fails or gives another text. */
int main(void) {
  int code = -1;
  int major = -1;
  int minor = -1;
  char scrambled[64] = {0};
  char plain[64] = {0};
  /* Typed unsigned long to match the %lX in the printf below. */
  const unsigned long codes[] = {VANTREL_EXCEPTION_OUT_OF_MEMORY, VANTREL_EXCEPTION_UNEXPECTED};
  if (GetOSVersion(&code, &major, &minor) != 0) return 1;
  if (EncryptString("serial-42", "key", scrambled) != 0) return 2;
  if (DecryptString(scrambled, "key", plain) != 0 || strcmp(plain, "serial-42") != 0) return 3;
  printf("Windows %d.%d, exception codes %lX %lX\n", major, minor, codes[0], codes[1]);
  return 0;
}
