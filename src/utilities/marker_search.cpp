#include "utilities/marker_search.h"

#include <cstring>
#include <optional>

#include "utilities/occurrence_scanner.h"

namespace vantrel::utilities {
namespace {

std::optional<std::size_t> firstZeroFrom(std::span<const unsigned char> file, std::size_t from) {
  const void* zero = std::memchr(file.data() + from, 0, file.size() - from);
  if (zero == nullptr) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - file.data());
}

MarkerFind wholeStringFind(OccurrenceScanner& candidates, std::span<const unsigned char> file,
                           const MarkerQuery& query) {
  // Candidates come in increasing order, so one zero byte serves every candidate before it:
  // each byte is looked at once, however many candidates a long text holds.
  std::optional<std::size_t> zero;
  while (const auto at = candidates.next()) {
    if (!zero || *zero < *at) zero = firstZeroFrom(file, *at);
    if (!zero) {
      // No later candidate can have a terminator either.
      if (!query.stopAtRejected) return {};
      return {FindOutcome::MissingTerminator, *at, 0};
    }
    const std::size_t length = *zero - *at;
    if (length < query.outCapacity) return {FindOutcome::Found, *at, length};
    if (query.stopAtRejected) return {FindOutcome::TooLarge, *at, length};
    // So is every later candidate at least outCapacity bytes before the same zero byte.
    candidates.skipTo(*zero - query.outCapacity + 1);
  }
  return {};
}

}  // namespace

MarkerFind findMarker(std::span<const unsigned char> file, const MarkerQuery& query) {
  const auto* marker = reinterpret_cast<const unsigned char*>(query.marker);
  const std::size_t markerSize = std::strlen(query.marker);
  // The empty marker stands for its own terminator, found at a zero byte, and needs no
  // byte after it; any other candidate must leave the file's last byte after it.
  const std::size_t needleSize = markerSize == 0 ? 1 : markerSize;
  const std::size_t searched = markerSize == 0 ? file.size() : file.size() - 1;
  OccurrenceScanner candidates(marker, needleSize, file.data(), searched);

  if (query.wholeString) return wholeStringFind(candidates, file, query);
  const auto at = candidates.next();
  if (!at) return {};
  return {FindOutcome::Found, *at, markerSize};
}

}  // namespace vantrel::utilities
