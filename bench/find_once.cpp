// One marker search as a program, for timing side by side with other programs:
//   find_once [--whole] [--no-error-buffer] [--repeat N] [--memory] MARKER FILE
// Prints the result and the text found. Unlike the tool it can leave out the error buffer,
// which makes whole-string mode pass over every rejected candidate. --repeat N searches N
// times and also prints the median time of one search, without the program's start (Wine's
// is long); --memory prints the resident memory the first search added (Linux), and the part
// of it that is file pages: the library's code paged in by its first call, not the search's
// memory, since on Linux the search maps no file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vantrel.h"

namespace {

// The resident set, its peak and the file pages in it, in KiB, from one read of /proc; 0
// where there is none.
struct Resident {
  long now = 0;
  long peak = 0;
  long filePages = 0;
};

Resident resident() {
  Resident found;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return found;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) found.now = std::atol(line + 6);
    if (std::strncmp(line, "VmHWM:", 6) == 0) found.peak = std::atol(line + 6);
    if (std::strncmp(line, "RssFile:", 8) == 0) found.filePages = std::atol(line + 8);
  }
  (void)std::fclose(status);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  bool whole = false;
  bool errorBuffer = true;
  bool memory = false;
  int repeat = 1;
  int next = 1;
  for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
    const std::string option = argv[next];
    if (option == "--whole") {
      whole = true;
    } else if (option == "--no-error-buffer") {
      errorBuffer = false;
    } else if (option == "--memory") {
      memory = true;
    } else if (option == "--repeat" && next + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++next]));
    } else {
      next = argc;
    }
  }
  if (argc - next != 2) {
    (void)std::fprintf(stderr,
                       "usage: find_once [--whole] [--no-error-buffer] [--repeat N] [--memory] "
                       "MARKER FILE\n");
    return 2;
  }
  std::vector<char> out(4096);
  std::vector<char> err(1024);
  std::vector<double> seconds;
  seconds.reserve(static_cast<std::size_t>(repeat));
  (void)resident();  // its own code paged in first
  const Resident before = resident();
  int result = 0;
  for (int run = 0; run < repeat; ++run) {
    const auto start = std::chrono::steady_clock::now();
    result = SubStringFind(argv[next], argv[next + 1], out.data(), static_cast<int>(out.size()),
                           errorBuffer ? err.data() : nullptr,
                           errorBuffer ? static_cast<int>(err.size()) : 0, whole ? 1 : 0);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // Taken before anything is printed, whose buffer is the program's own.
  const Resident after = resident();
  std::printf("%d %s\n", result, out.data());
  if (repeat > 1) {
    std::nth_element(seconds.begin(), seconds.begin() + repeat / 2, seconds.end());
    std::printf("median_ms %.1f\n", seconds[static_cast<std::size_t>(repeat / 2)] * 1000);
  }
  if (memory) {
    std::printf("resident_gain_kib %ld\n", after.peak - before.now);
    std::printf("file_pages_gain_kib %ld\n", after.filePages - before.filePages);
  }
  return 0;
}
