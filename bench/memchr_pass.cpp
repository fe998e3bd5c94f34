// The speed limit for the marker search: one memchr pass for a byte over a file mapped as
// the library maps and reads it.  memchr_pass BYTE FILE  prints the byte's first offset, or -1.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/unique_resources.h"

int main(int argc, char** argv) {
  using namespace vantrel::platform;
  if (argc != 3 || std::strlen(argv[1]) != 1) {
    std::fprintf(stderr, "usage: memchr_pass BYTE FILE\n");
    return 2;
  }
  Platform& os = systemPlatform();
  const UniqueFile file(os.openFile(argv[2], FileShare::Read).value);
  const auto size = os.fileSize(file.get());
  if (!file.valid() || !size || size.value == 0) return 1;
  const UniqueFileMapping mapping(os.createFileMapping(file.get(), size.value).value);
  const UniqueView view(os.mapView(mapping.get(), size.value).value);
  if (!view.valid()) return 1;
  const auto* data = view.get().data;
  const void* hit = nullptr;
  {
    const auto readAhead = os.readAhead(view.get());
    hit = std::memchr(data, static_cast<unsigned char>(argv[1][0]), size.value);
  }
  std::printf("%td\n", hit == nullptr ? -1 : static_cast<const unsigned char*>(hit) - data);
  return 0;
}
