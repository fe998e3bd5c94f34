#include <algorithm>
#include <cstring>

#include "frame/error_buffer.h"
#include "frame/scratch_buffers.h"
#include "utilities/mapped_file.h"
#include "utilities/marker_search.h"
#include "vantrel.h"

namespace {

using namespace vantrel;

struct CallerBuffers {
  char* out;
  std::size_t outCapacity;
  char* err;  // may be null
  int errSize;
};

// The text goes to MessageScratch even for a caller without an error buffer.
int reportPreparationFailure(utilities::MapFailure failure, const char* path,
                             const CallerBuffers& buffers) {
  using utilities::MapFailure;
  const char* text = "";
  switch (failure) {
    case MapFailure::Open:
      text = frame::formatMessage("Unable to open file \"%s\"", path);
      break;
    case MapFailure::Size:
      text = frame::formatMessage("Bad file size returned for file: \"%s\"", path);
      break;
    case MapFailure::Mapping:
      text = frame::formatMessage("Unable to open file map object for file \"%s\"", path);
      break;
    case MapFailure::View:
      text = frame::formatMessage("Unable to map view of file \"%s\"", path);
      break;
    case MapFailure::None:
      break;
  }
  frame::CopyToErrorBuffer(buffers.err, buffers.errSize, text);
  return failure == MapFailure::Open ? VANTREL_FIND_CANNOT_OPEN : VANTREL_FIND_FAILED;
}

int search(std::span<const unsigned char> file, const char* marker, const char* path,
           bool wholeString, const CallerBuffers& buffers) {
  using utilities::FindOutcome;
  const utilities::MarkerQuery query{marker, wholeString, buffers.outCapacity,
                                     buffers.err != nullptr};
  const utilities::MarkerFind find = utilities::findMarker(file, query);
  switch (find.outcome) {
    case FindOutcome::Found:
      // The buffer is all zero already, so the copied text is terminated.
      if (wholeString) {
        std::memcpy(buffers.out, file.data() + find.offset, find.length);
      } else if (buffers.outCapacity > 0) {
        std::memcpy(buffers.out, marker, std::min(find.length, buffers.outCapacity - 1));
      }
      return VANTREL_FIND_FOUND;
    case FindOutcome::MissingTerminator:
      frame::CopyToErrorBuffer(buffers.err, buffers.errSize,
                               "String found but missing null terminator in file");
      return VANTREL_FIND_FAILED;
    case FindOutcome::TooLarge:
      frame::CopyToErrorBuffer(buffers.err, buffers.errSize,
                               "String too large for buffer passed in.");
      return VANTREL_FIND_FAILED;
    case FindOutcome::NotFound:
      break;
  }
  frame::CopyToErrorBuffer(
      buffers.err, buffers.errSize,
      frame::formatMessage("String \"%s\" not found in file %s.", marker, path));
  return VANTREL_FIND_NOT_FOUND;
}

}  // namespace

extern "C" int SubStringFind(const char* marker, const char* path, char* outBuf, int outSize,
                             char* errBuf, int errSize, unsigned char wholeString) {
  const CallerBuffers buffers{outBuf, outSize > 0 ? static_cast<std::size_t>(outSize) : 0, errBuf,
                              errSize};
  frame::clearErrorBuffer(errBuf, errSize);
  std::memset(outBuf, 0, buffers.outCapacity);

  utilities::MappedFile file;
  const utilities::MapFailure failure = file.map(path);
  const int result = failure == utilities::MapFailure::None
                         ? search(file.bytes(), marker, path, wholeString != 0, buffers)
                         : reportPreparationFailure(failure, path, buffers);
  file.release(path);
  return result;
}
