// Any file content, marker, buffer sizes and mode: SubStringFind must give what the search
// as worded gives, byte for byte in both buffers, read nothing past the file's last byte
// and release what it acquired; so must the search over chunks of any size it allows,
// read nothing past a chunk's end. Input: a flags byte (bit 0 whole string, bit 1 an
// error buffer, bits 2 to 7 the chunk's size beyond the marker and one byte), the output
// size, the error size, the marker, a zero byte, the file content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "support/exact_buffer.h"
#include "support/input_fields.h"
#include "support/memory_files_platform.h"
#include "utilities/chunked_search.h"
#include "utilities/literal_marker_search.h"
#include "vantrel.h"

namespace {

constexpr int kLargestBuffer = 64;

int bufferSize(std::uint8_t byte) { return byte % kLargestBuffer + 1; }

std::string contents(const vantrel::fuzz::ExactBuffer& buffer) {
  return {buffer.data(), buffer.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantrel::test::MemoryFilesPlatform platform;
  static const std::string path = "searched.bin";
  vantrel::fuzz::InputFields fields(data, size);
  const std::uint8_t flags = fields.nextByte();
  const int outSize = bufferSize(fields.nextByte());
  const int errSize = bufferSize(fields.nextByte());
  const std::string marker = fields.nextText();
  const std::string file = fields.rest();
  const bool wholeString = (flags & 1U) != 0;
  const std::optional<int> err = (flags & 2U) != 0 ? std::optional<int>(errSize) : std::nullopt;

  platform.set(path, file);
  platform.boxes.clear();
  const vantrel::fuzz::ExactBuffer outBuf(static_cast<std::size_t>(outSize));
  const vantrel::fuzz::ExactBuffer errBuf(static_cast<std::size_t>(errSize));
  const int result =
      SubStringFind(marker.c_str(), path.c_str(), outBuf.data(), outSize,
                    err ? errBuf.data() : nullptr, err.value_or(0), wholeString ? 1 : 0);

  const vantrel::test::SearchSeen expected =
      vantrel::test::literalMarkerSearch(file, marker, path, outSize, err, wholeString);
  const vantrel::test::SearchSeen seen{result, contents(outBuf),
                                       err ? std::optional(contents(errBuf)) : std::nullopt};
  if (!(seen == expected) || platform.held() != 0 || !platform.boxes.empty()) std::abort();
  if (!err && !errBuf.untouchedFrom(0)) std::abort();

  const std::size_t chunkSize = std::strlen(marker.c_str()) + 1 + (flags >> 2U);
  const vantrel::test::ChunkedSeen chunked{expected.result, expected.out};
  if (!(vantrel::test::chunkedSearch(file, marker.c_str(), outSize, err.has_value(), wholeString,
                                     chunkSize) == chunked)) {
    std::abort();
  }
  return 0;
}
