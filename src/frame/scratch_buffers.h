#pragma once

#include <cstddef>

namespace vantrel::frame {

// The host's sizes: its texts have always been cut at 799 and 199 characters, and callers
// see those cuts, so a longer text is cut by the rule below, never refused.
inline constexpr std::size_t kMessageScratchSize = 800;
inline constexpr std::size_t kFormatScratchSize = 200;

// The two process-wide buffers in which failure texts are composed. No lock: the host
// calls the exports that write them one at a time.
extern char MessageScratch[kMessageScratchSize];
extern char FormatScratch[kFormatScratchSize];

// Replaces the buffer's content by the formatted text, cut at its capacity.
[[gnu::format(printf, 3, 4)]] void formatInto(char* buffer, std::size_t size, const char* format,
                                              ...);

// MessageScratch as formatted; the common case of every report.
[[gnu::format(printf, 1, 2)]] const char* formatMessage(const char* format, ...);

// Adds text after MessageScratch's current text until it holds its capacity.
void appendToMessageScratch(const char* text);

}  // namespace vantrel::frame
