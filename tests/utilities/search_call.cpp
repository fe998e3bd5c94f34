#include "utilities/search_call.h"

#include <gtest/gtest.h>

#include "vantrel.h"

namespace vantrel::test {
namespace {

constexpr std::size_t kGuardSize = 8;
constexpr char kGuard = '\x5A';
constexpr char kStale = 'J';

std::string guardedBuffer(int size) {
  return std::string(static_cast<std::size_t>(size), kStale) + std::string(kGuardSize, kGuard);
}

std::string checkedContent(const std::string& buffer, int size, const char* name) {
  const auto end = static_cast<std::size_t>(size);
  EXPECT_EQ(buffer.substr(end), std::string(kGuardSize, kGuard)) << "written past " << name;
  return buffer.substr(0, end);
}

}  // namespace

SearchSeen callSubStringFind(const std::string& marker, const std::string& path, int outSize,
                             std::optional<int> errSize, unsigned char wholeString) {
  std::string out = guardedBuffer(outSize);
  std::optional<std::string> err;
  if (errSize) err = guardedBuffer(*errSize);
  const int result = SubStringFind(marker.c_str(), path.c_str(), out.data(), outSize,
                                   err ? err->data() : nullptr, errSize.value_or(0), wholeString);
  SearchSeen seen{result, checkedContent(out, outSize, "outBuf"), std::nullopt};
  if (err) seen.err = checkedContent(*err, *errSize, "errBuf");
  return seen;
}

std::string padded(const std::string& text, std::size_t size) {
  std::string bytes = text.substr(0, size - 1);
  bytes.resize(size, '\0');
  return bytes;
}

}  // namespace vantrel::test
