/*
 * Puts one chosen failure in the way of the file calls and passes the others on to the real
 * platform. A step that acquires or reads fails before the real call, so it leaves nothing to
 * release. A step that releases makes the real call first and only then has its code replaced.
 */
#include "reliability/file_faults.h"

namespace vantrel::test {

using platform::ErrorCode;
using platform::Handle;
using platform::Outcome;
using platform::UniqueFile;
using platform::UniqueFileMapping;

namespace {
constexpr ErrorCode kFault = platform::error::kAccessDenied;
}

// The released code is an argument, so the real release has run before the steps are compared.
// With Unmap chosen, closing the file still returns its own code.
ErrorCode FileFault::failureAt(Step step, ErrorCode released) const {
  return step == step_ ? kFault : released;
}

Outcome<UniqueFile> FileFault::openFile(const char* path, platform::FileShare share) {
  // The empty value owns no handle, so the caller has nothing to close.
  if (step_ == Step::Open) return {{}, kFault};
  return real_.openFile(path, share);
}

Outcome<std::uint64_t> FileFault::fileSize(Handle file) {
  if (step_ == Step::Size) return {0, kFault};
  return real_.fileSize(file);
}

Outcome<std::size_t> FileFault::readFile(Handle file, void* buffer, std::size_t size) {
  // Reports zero bytes and leaves the buffer untouched.
  if (step_ == Step::Read) return {0, kFault};
  return real_.readFile(file, buffer, size);
}

Outcome<UniqueFileMapping> FileFault::createFileMapping(Handle file, std::uint64_t size,
                                                        std::size_t viewSize) {
  if (step_ == Step::Mapping) return {{}, kFault};
  return real_.createFileMapping(file, size, viewSize);
}

Outcome<platform::UniqueView> FileFault::mapView(Handle mapping, std::uint64_t offset,
                                                 std::size_t size) {
  if (step_ == Step::View) return {{}, kFault};
  return real_.mapView(mapping, offset, size);
}

ErrorCode FileFault::unmapView(platform::MappedView view) {
  return failureAt(Step::Unmap, real_.unmapView(view));
}

ErrorCode FileFault::closeFileMapping(Handle mapping) {
  return failureAt(Step::MappingClose, real_.closeFileMapping(mapping));
}

ErrorCode FileFault::closeFile(Handle file) {
  return failureAt(Step::FileClose, real_.closeFile(file));
}

}  // namespace vantrel::test
