// Any bytes as a database file's header: the answer must be the two-byte test, the file
// released, and a readable file gives no report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/memory_files_platform.h"
#include "vantrel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantrel::test::MemoryFilesPlatform platform;
  static const std::string path = "header.mdb";
  platform.set(path, {reinterpret_cast<const char*>(data), size});
  platform.boxes.clear();

  const int expected = size >= 25 && data[0] != 0x01 && data[20] == 0x01 ? 1 : 0;
  const int result = IsDbFormatAccess2000(path.c_str(), nullptr);
  if (result != expected || platform.held() != 0 || !platform.boxes.empty()) std::abort();
  return 0;
}
