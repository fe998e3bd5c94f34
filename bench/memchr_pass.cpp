// The speed limit for the marker search: one memchr pass for a byte over a file mapped as
// the library maps and reads it.  memchr_pass BYTE FILE  prints the byte's first offset, or -1.
#include <cstdio>
#include <cstring>

#include "utilities/mapped_file.h"

int main(int argc, char** argv) {
  using vantrel::utilities::MapFailure;
  if (argc != 3 || std::strlen(argv[1]) != 1) {
    (void)std::fprintf(stderr, "usage: memchr_pass BYTE FILE\n");
    return 2;
  }
  vantrel::utilities::MappedFile file;
  if (file.map(argv[2]) != MapFailure::None) return 1;
  const auto bytes = file.bytes();
  const void* hit = std::memchr(bytes.data(), static_cast<unsigned char>(argv[1][0]), bytes.size());
  const auto offset = hit == nullptr ? -1 : static_cast<const unsigned char*>(hit) - bytes.data();
  file.release(argv[2]);
  std::printf("%td\n", offset);
  return 0;
}
