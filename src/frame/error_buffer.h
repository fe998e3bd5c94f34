#pragma once

namespace vantrel::frame {

// Zero-fills a caller's optional error buffer; done first thing, before anything can fail.
void clearErrorBuffer(char* errBuf, int errSize);

// Copies text into a caller's optional error buffer, cut so that its last byte stays zero.
// The buffer was cleared at entry, so the bytes after the text are zero already.
void CopyToErrorBuffer(char* errBuf, int errSize, const char* text);

}  // namespace vantrel::frame
