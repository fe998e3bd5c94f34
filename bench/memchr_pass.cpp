// The speed limit for a reading marker search: one memchr pass for a byte over a file read
// chunk by chunk as the library reads it, in chunks of the same size.
//   memchr_pass BYTE FILE  prints the byte's first offset, or -1.
#include <cstdio>
#include <cstring>

#include "utilities/file_chunks.h"
#include "utilities/marker_search.h"

int main(int argc, char** argv) {
  using vantrel::utilities::MapFailure;
  if (argc != 3 || std::strlen(argv[1]) != 1) {
    (void)std::fprintf(stderr, "usage: memchr_pass BYTE FILE\n");
    return 2;
  }
  vantrel::utilities::FileChunks file(argv[2]);
  if (file.open(vantrel::utilities::chunkSizeFor(1)) != MapFailure::None) return 1;
  long long offset = -1;
  for (std::uint64_t start = 0;;) {
    const auto chunk = file.chunk(start);
    if (!chunk || chunk->empty()) break;
    const void* hit =
        std::memchr(chunk->data(), static_cast<unsigned char>(argv[1][0]), chunk->size());
    if (hit != nullptr) {
      offset =
          static_cast<long long>(start) + (static_cast<const unsigned char*>(hit) - chunk->data());
      break;
    }
    start += chunk->size();
  }
  file.release();
  std::printf("%lld\n", offset);
  return 0;
}
