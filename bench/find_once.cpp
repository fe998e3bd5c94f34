// One marker search as a program, for timing side by side with other programs:
//   find_once [--whole] [--no-error-buffer] MARKER FILE
// Prints the result and the text found. Unlike the tool it can leave out the error buffer,
// which makes whole-string mode pass over every rejected candidate.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vantrel.h"

int main(int argc, char** argv) {
  bool whole = false;
  bool errorBuffer = true;
  int next = 1;
  for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
    const std::string option = argv[next];
    if (option == "--whole") {
      whole = true;
    } else if (option == "--no-error-buffer") {
      errorBuffer = false;
    } else {
      next = argc;
    }
  }
  if (argc - next != 2) {
    std::fprintf(stderr, "usage: find_once [--whole] [--no-error-buffer] MARKER FILE\n");
    return 2;
  }
  std::vector<char> out(4096);
  std::vector<char> err(1024);
  const int result = SubStringFind(argv[next], argv[next + 1], out.data(),
                                   static_cast<int>(out.size()), errorBuffer ? err.data() : nullptr,
                                   errorBuffer ? static_cast<int>(err.size()) : 0, whole ? 1 : 0);
  std::printf("%d %s\n", result, out.data());
  return 0;
}
