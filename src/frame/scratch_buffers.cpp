#include "frame/scratch_buffers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frame/assertion.h"

namespace vantrel::frame {

char MessageScratch[kMessageScratchSize] = {};
char FormatScratch[kFormatScratchSize] = {};

namespace {

[[gnu::format(printf, 3, 0)]] void formatArguments(char* buffer, std::size_t size,
                                                   const char* format, std::va_list args) {
  VANTREL_ASSERT(size > 0);
  // vsnprintf cuts at size - 1 and terminates; the same rule for both buffers.
  (void)std::vsnprintf(buffer, size, format, args);
}

}  // namespace

void formatInto(char* buffer, std::size_t size, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  formatArguments(buffer, size, format, args);
  va_end(args);
}

// The result points into the shared buffer, so the next formatMessage or append changes the text a
// caller still holds.
const char* formatMessage(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  formatArguments(MessageScratch, kMessageScratchSize, format, args);
  va_end(args);
  return MessageScratch;
}

void appendToMessageScratch(const char* text) {
  VANTREL_ASSERT(std::memchr(MessageScratch, '\0', kMessageScratchSize) != nullptr);
  const std::size_t used = std::strlen(MessageScratch);
  const std::size_t room = kMessageScratchSize - 1 - used;
  const std::size_t count = std::min(room, std::strlen(text));
  std::memcpy(MessageScratch + used, text, count);
  MessageScratch[used + count] = '\0';
}

}  // namespace vantrel::frame
