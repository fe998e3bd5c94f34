#include "frame/error_buffer.h"

#include <cstddef>
#include <cstring>

#include "frame/assertion.h"

namespace vantrel::frame {

void clearErrorBuffer(char* errBuf, int errSize) {
  if (errBuf == nullptr || errSize < 1) return;
  std::memset(errBuf, 0, static_cast<std::size_t>(errSize));
}

void CopyToErrorBuffer(char* errBuf, int errSize, const char* text) {
  if (errBuf == nullptr || errSize < 1) return;
  const std::size_t limit = static_cast<std::size_t>(errSize) - 1;
  // Cleared at entry and never written since: what follows the text is zero already.
  VANTREL_ASSERT(errBuf[limit] == '\0');
  std::size_t count = 0;
  while (count < limit && text[count] != '\0') ++count;
  std::memcpy(errBuf, text, count);
}

}  // namespace vantrel::frame
