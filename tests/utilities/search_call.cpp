/*
 * Runs SubStringFind once on guarded, prefilled buffers and returns its result code with the full
 * content of each buffer, so that tests compare terminator and tail too. The expected content for
 * that comparison comes from padded.
 */
#include "utilities/search_call.h"

#include <gtest/gtest.h>

#include "support/guarded_output.h"
#include "vantrel.h"

namespace vantrel::test {
namespace {

// Not zero, so a byte left unwritten differs from the zero fill that padded expects.
constexpr char kStale = 'J';

std::string checkedContent(const GuardedOutput& buffer, const char* name) {
  EXPECT_TRUE(buffer.guardsIntact()) << "written past " << name;
  return buffer.inside();
}

}  // namespace

SearchSeen callSubStringFind(const std::string& marker, const std::string& path, int outSize,
                             std::optional<int> errSize, unsigned char wholeString) {
  GuardedOutput out(static_cast<std::size_t>(outSize), kStale);
  std::optional<GuardedOutput> err;
  if (errSize) err.emplace(static_cast<std::size_t>(*errSize), kStale);
  const int result = SubStringFind(marker.c_str(), path.c_str(), out.data(), outSize,
                                   err ? err->data() : nullptr, errSize.value_or(0), wholeString);
  SearchSeen seen{result, checkedContent(out, "outBuf"), std::nullopt};
  if (err) seen.err = checkedContent(*err, "errBuf");
  return seen;
}

std::string padded(const std::string& text, std::size_t size) {
  // One byte is kept for the terminator: "MARKER" at size 4 gives "MAR" and a zero byte.
  std::string bytes = text.substr(0, size - 1);
  bytes.resize(size, '\0');
  return bytes;
}

}  // namespace vantrel::test
