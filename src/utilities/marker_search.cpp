#include "utilities/marker_search.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "frame/assertion.h"
#include "utilities/find_byte.h"
#include "utilities/occurrence_scanner.h"

namespace vantrel::utilities {
namespace {

// Large enough that a chunk's read or view costs little beside its scan, small enough to
// stay out of the host's way: the call's resident memory grows by about this much. On POSIX
// a read of a cold file is as large a request as the disk gets where its read-ahead is small
// (128 KiB is Linux's default): reads of 256 KiB then take a third longer than reads of
// 1 MiB, reads of 768 KiB about 6% longer, and they still leave room below 1 MiB, which
// chunks of 1 MiB with the code they page in (1,216 KiB) do not.
#ifdef _WIN32
constexpr std::size_t kChunkSize = std::size_t{16} << 20;
#else
constexpr std::size_t kChunkSize = std::size_t{768} << 10;
#endif
constexpr std::size_t kChunkStep = std::size_t{64} << 10;

using Bytes = std::span<const unsigned char>;

enum class TextEnd { Zero, NoZero, Unreadable };

// The text of a candidate, followed to its zero byte through as many chunks as it takes.
struct WholeText {
  TextEnd end = TextEnd::NoZero;
  std::uint64_t length = 0;
  bool movedOn = false;  // the candidate's chunk was given up for later ones
};

// Copies what fits of the text into out as it passes, so that no byte is read twice.
class TextCopy {
 public:
  explicit TextCopy(const MarkerQuery& query)
      : out_(query.out), room_(query.outCapacity > 0 ? query.outCapacity - 1 : 0) {}

  void add(Bytes bytes) {
    VANTREL_ASSERT(copied_ <= room_);
    const std::size_t count = std::min(bytes.size(), room_ - copied_);
    if (count > 0) std::memcpy(out_ + copied_, bytes.data(), count);
    copied_ += count;
  }
  void clear() { std::memset(out_, 0, copied_); }

 private:
  char* out_;
  std::size_t room_;
  std::size_t copied_ = 0;
};

WholeText followText(ChunkSource& file, std::uint64_t chunkStart, Bytes chunk, std::size_t at,
                     TextCopy& copy) {
  WholeText text;
  Bytes rest = chunk.subspan(at);
  for (;;) {
    const unsigned char* zero = findByte(rest.data(), 0, rest.size());
    const std::size_t before =
        zero == nullptr ? rest.size() : static_cast<std::size_t>(zero - rest.data());
    copy.add(rest.first(before));
    text.length += before;
    if (zero != nullptr) {
      text.end = TextEnd::Zero;
      return text;
    }
    if (chunk.size() < file.chunkSize()) return text;  // the file ends here
    chunkStart += chunk.size();
    const auto next = file.chunk(chunkStart);
    text.movedOn = true;
    if (!next) {
      text.end = TextEnd::Unreadable;
      return text;
    }
    if (next->empty()) return text;
    chunk = *next;
    rest = chunk;
  }
}

}  // namespace

std::size_t chunkSizeFor(std::size_t markerSize) {
  const std::size_t twoMarkers = 2 * (markerSize + 1);
  if (twoMarkers <= kChunkSize) return kChunkSize;
  return (twoMarkers + kChunkStep - 1) / kChunkStep * kChunkStep;
}

MarkerFind findMarker(ChunkSource& file, const MarkerQuery& query) {
  const auto* marker = reinterpret_cast<const unsigned char*>(query.marker);
  const std::size_t markerSize = std::strlen(query.marker);
  // The empty marker stands for its own terminator, found at a zero byte, and needs no
  // byte after it; any other candidate must leave a byte of the file after it.
  const std::size_t needleSize = markerSize == 0 ? 1 : markerSize;
  const std::size_t after = markerSize == 0 ? 0 : 1;
  // Each chunk begins with the bytes of the one before that its last candidates needed.
  const std::size_t overlap = needleSize + after - 1;
  // So that every chunk moves the search on.
  VANTREL_ASSERT(file.chunkSize() > overlap);

  std::optional<OccurrenceScanner> candidates;
  std::uint64_t chunkStart = 0;
  for (;;) {
    const auto chunk = file.chunk(chunkStart);
    if (!chunk) return {FindOutcome::Unreadable};
    if (chunk->empty()) return {chunkStart == 0 ? FindOutcome::Empty : FindOutcome::NotFound};
    VANTREL_ASSERT(chunk->size() <= file.chunkSize());
    const std::size_t searched = chunk->size() - after;
    if (candidates) {
      candidates->restart(chunk->data(), searched);
    } else {
      candidates.emplace(marker, needleSize, chunk->data(), searched);
    }

    std::optional<std::uint64_t> resumeAt;
    while (const auto at = candidates->next()) {
      const std::uint64_t offset = chunkStart + *at;
      if (!query.wholeString) {
        if (query.outCapacity > 0) {
          std::memcpy(query.out, marker, std::min(markerSize, query.outCapacity - 1));
        }
        return {FindOutcome::Found, offset, markerSize};
      }
      TextCopy copy(query);
      const WholeText text = followText(file, chunkStart, *chunk, *at, copy);
      if (text.end == TextEnd::Zero && text.length < query.outCapacity) {
        return {FindOutcome::Found, offset, static_cast<std::size_t>(text.length)};
      }
      copy.clear();
      if (text.end == TextEnd::Unreadable) return {FindOutcome::Unreadable, offset};
      if (text.end == TextEnd::NoZero) {
        // No later candidate can have a terminator either.
        if (!query.stopAtRejected) return {};
        return {FindOutcome::MissingTerminator, offset};
      }
      if (query.stopAtRejected) return {FindOutcome::TooLarge, offset};
      // So is every later candidate at least outCapacity bytes before the same zero byte.
      const std::uint64_t next = offset + text.length - query.outCapacity + 1;
      if (text.movedOn) {
        resumeAt = next;
        break;
      }
      candidates->skipTo(static_cast<std::size_t>(next - chunkStart));
    }
    if (resumeAt) {
      chunkStart = *resumeAt;
      continue;
    }
    if (chunk->size() < file.chunkSize()) return {};  // the file ends in this chunk
    chunkStart += chunk->size() - overlap;
  }
}

}  // namespace vantrel::utilities
