#include "frame/database_report.h"

#include <cstddef>
#include <new>

#include "frame/exceptions.h"
#include "frame/message_box.h"
#include "frame/scratch_buffers.h"

namespace vantrel::frame {
namespace {

// The pointer for a ReportableException belongs to the exception, so it must be used while the
// failure is alive. An exception of any other class but bad_alloc gives an empty text, and the
// report is then the suffix alone.
const char* descriptionOf(const std::exception& failure) {
  if (const auto* reportable = dynamic_cast<const ReportableException*>(&failure)) {
    return reportable->description().c_str();
  }
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "Out of memory.";
  return "";
}

// Every report names the exception's class and the file in one sentence; the reports of
// caught classes put it after two line feeds, and the update's memory report ends it with a
// full stop (the host's texts have always differed there).
void formatOccurrence(char* buffer, std::size_t size, const char* lead, const char* className,
                      const char* path, const char* end) {
  formatInto(buffer, size, "%s%s exception occurred in Vantrel.dll while accessing file %s%s", lead,
             className, path, end);
}

void formatSuffix(ReportSuffix suffix, const char* path) {
  const char* className = "CDaoException";
  const char* end = "";
  switch (suffix) {
    case ReportSuffix::DaoException:
      break;
    case ReportSuffix::MemoryException:
      className = "CMemoryException";
      break;
    case ReportSuffix::MemoryExceptionWithStop:
      className = "CMemoryException";
      end = ".";
      break;
    case ReportSuffix::FileException:
      className = "CFileException";
      break;
  }
  formatOccurrence(FormatScratch, kFormatScratchSize, "\n\n", className, path, end);
}

}  // namespace

void ReportDatabaseException(const std::exception& failure, ReportSuffix suffix, const char* path,
                             void* ownerWindow) {
  // Emptied first because the description and the suffix are both appended; an earlier message
  // would otherwise stay in front of them.
  MessageScratch[0] = '\0';
  appendToMessageScratch(descriptionOf(failure));
  formatSuffix(suffix, path);
  appendToMessageScratch(FormatScratch);
  showMessageBox(ownerWindow, MessageScratch, kDatabaseErrorTitle);
}

void reportUnknownException(const char* path, void* ownerWindow) {
  formatOccurrence(MessageScratch, kMessageScratchSize, "", "Unknown", path, "");
  showMessageBox(ownerWindow, MessageScratch, kDatabaseErrorTitle);
}

}  // namespace vantrel::frame
