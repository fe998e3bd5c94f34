/*
 * Builds the text of a failure report and shows it in a message box. The description and the
 * suffix meet in MessageScratch, with FormatScratch holding the suffix on its way there, so each
 * report overwrites what those shared buffers held.
 */
#include "frame/database_report.h"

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

void formatSuffix(ReportSuffix suffix, const char* path) {
  switch (suffix) {
    case ReportSuffix::DaoException:
      formatInto(FormatScratch, kFormatScratchSize,
                 "\n\nCDaoException exception occurred in Vantrel.dll while accessing file %s",
                 path);
      return;
    case ReportSuffix::MemoryException:
      formatInto(FormatScratch, kFormatScratchSize,
                 "\n\nCMemoryException exception occurred in Vantrel.dll while accessing file %s",
                 path);
      return;
    // Differs from the case above only by the full stop at the end of the text.
    case ReportSuffix::MemoryExceptionWithStop:
      formatInto(FormatScratch, kFormatScratchSize,
                 "\n\nCMemoryException exception occurred in Vantrel.dll while accessing file %s.",
                 path);
      return;
    case ReportSuffix::FileException:
      formatInto(FormatScratch, kFormatScratchSize,
                 "\n\nCFileException exception occurred in Vantrel.dll while accessing file %s",
                 path);
      return;
  }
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

// Called from handlers that catch everything and have no exception object to describe, so the text
// names only the path.
void reportUnknownException(const char* path, void* ownerWindow) {
  showMessageBox(
      ownerWindow,
      formatMessage("Unknown exception occurred in Vantrel.dll while accessing file %s", path),
      kDatabaseErrorTitle);
}

}  // namespace vantrel::frame
