#include <cstring>

#include "frame/error_buffer.h"
#include "frame/scratch_buffers.h"
#include "utilities/file_chunks.h"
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
  // Only a failed open has a code of its own; the other preparation steps share one.
  return failure == MapFailure::Open ? VANTREL_FIND_CANNOT_OPEN : VANTREL_FIND_FAILED;
}

int search(utilities::ChunkSource& file, const char* marker, const char* path, bool wholeString,
           const CallerBuffers& buffers) {
  using utilities::FindOutcome;
  const utilities::MarkerQuery query{marker, wholeString, buffers.out, buffers.outCapacity,
                                     buffers.err != nullptr};
  switch (utilities::findMarker(file, query).outcome) {
    case FindOutcome::Found:
      return VANTREL_FIND_FOUND;
    case FindOutcome::MissingTerminator:
      frame::CopyToErrorBuffer(buffers.err, buffers.errSize,
                               "String found but missing null terminator in file");
      return VANTREL_FIND_FAILED;
    case FindOutcome::TooLarge:
      frame::CopyToErrorBuffer(buffers.err, buffers.errSize,
                               "String too large for buffer passed in.");
      return VANTREL_FIND_FAILED;
    // A read that fails is the view step's failure; a file cut to nothing before its first
    // read has the size of an empty one.
    case FindOutcome::Unreadable:
      return reportPreparationFailure(utilities::MapFailure::View, path, buffers);
    case FindOutcome::Empty:
      return reportPreparationFailure(utilities::MapFailure::Size, path, buffers);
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

  utilities::FileChunks file(path);
  const utilities::MapFailure failure = file.open(utilities::chunkSizeFor(std::strlen(marker)));
  const int result = failure == utilities::MapFailure::None
                         ? search(file, marker, path, wholeString != 0, buffers)
                         : reportPreparationFailure(failure, path, buffers);
  file.release();
  return result;
}
