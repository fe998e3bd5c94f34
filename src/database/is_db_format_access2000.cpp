#include <array>

#include "frame/caller_boundary.h"
#include "frame/checked_file.h"
#include "frame/database_report.h"
#include "frame/exceptions.h"
#include "platform/platform.h"
#include "vantrel.h"

namespace {

// The host's format test reads exactly the file's first 25 bytes; a shorter file fails it.
constexpr std::size_t kHeaderSize = 25;
constexpr std::size_t kVersionOffset = 20;

int judgeHeader(const std::array<unsigned char, kHeaderSize>& header, std::size_t count) {
  // A short read is turned away first, since the zeros left in the buffer would otherwise be
  // judged as file content.
  if (count != kHeaderSize) return VANTREL_FORMAT_OTHER;
  if (header[0] == 0x01) return VANTREL_FORMAT_OTHER;
  return header[kVersionOffset] == 0x01 ? VANTREL_FORMAT_ACCESS2000 : VANTREL_FORMAT_OTHER;
}

using namespace vantrel;

// Only the file exception is caught; any other passes to the caller without a report.
int checkFormat(const char* dbPath, void* ownerWindow) {
  if (!platform::currentPlatform().fileStatus(dbPath)) return VANTREL_FORMAT_OTHER;
  try {
    frame::CheckedFile file(dbPath, platform::FileShare::None);
    std::array<unsigned char, kHeaderSize> header{};
    const std::size_t count = file.read(header.data(), header.size());
    const int result = judgeHeader(header, count);
    // Closed by hand so that a failing close raises FileException, which replaces the result
    // already found.
    file.close();
    return result;
  } catch (const frame::FileException& failure) {
    frame::ReportDatabaseException(failure, frame::ReportSuffix::FileException, dbPath,
                                   ownerWindow);
    return VANTREL_FORMAT_OTHER;
  }
}

}  // namespace

extern "C" int IsDbFormatAccess2000(const char* dbPath, void* ownerWindow) {
  return frame::acrossBoundary([&] { return checkFormat(dbPath, ownerWindow); });
}
