/*
 * Passes platform operations on to the real platform and keeps message boxes in a list. Each
 * forwarder calls real_ directly and none calls another, so a derived class that overrides one
 * operation leaves the behaviour of the other forwarders here as it was. Results and error codes
 * go back to the caller unchanged.
 */
#include "support/recording_platform.h"

#include <utility>

namespace vantrel::test {

using namespace platform;

// Members are initialised in the order of their declaration, so real_ is bound before installed_
// makes this object the current platform. The other way round, a call could arrive while real_ is
// still unbound.
RecordingPlatform::RecordingPlatform() : real_(systemPlatform()), installed_(*this) {}

std::optional<FileStatus> RecordingPlatform::fileStatus(const char* path) {
  return real_.fileStatus(path);
}

Outcome<UniqueFile> RecordingPlatform::openFile(const char* path, FileShare share) {
  return real_.openFile(path, share);
}

Outcome<std::size_t> RecordingPlatform::readFile(Handle file, void* buffer, std::size_t size) {
  return real_.readFile(file, buffer, size);
}

Outcome<std::uint64_t> RecordingPlatform::fileSize(Handle file) { return real_.fileSize(file); }

ErrorCode RecordingPlatform::closeFile(Handle file) { return real_.closeFile(file); }

Outcome<UniqueFileMapping> RecordingPlatform::createFileMapping(Handle file, std::uint64_t size,
                                                                std::size_t viewSize) {
  return real_.createFileMapping(file, size, viewSize);
}

ErrorCode RecordingPlatform::closeFileMapping(Handle mapping) {
  return real_.closeFileMapping(mapping);
}

Outcome<UniqueView> RecordingPlatform::mapView(Handle mapping, std::uint64_t offset,
                                               std::size_t size) {
  return real_.mapView(mapping, offset, size);
}

ErrorCode RecordingPlatform::unmapView(MappedView view) { return real_.unmapView(view); }

// onEntry is handed on as it is, so the real platform calls the caller's function directly.
ErrorCode RecordingPlatform::findFiles(const char* searchText,
                                       const std::function<void(const char* name)>& onEntry) {
  return real_.findFiles(searchText, onEntry);
}

Outcome<UniqueModule> RecordingPlatform::loadModule(const char* path) {
  return real_.loadModule(path);
}

void* RecordingPlatform::findSymbol(ModuleHandle module, const char* name) {
  return real_.findSymbol(module, name);
}

bool RecordingPlatform::freeModule(ModuleHandle module) { return real_.freeModule(module); }

bool RecordingPlatform::queryVersion(std::uint32_t structureSize, VersionInfo& info) {
  return real_.queryVersion(structureSize, info);
}

// The text was taken by value, so it can be moved on without another copy.
std::string RecordingPlatform::upperCase(std::string text) {
  return real_.upperCase(std::move(text));
}

std::string RecordingPlatform::engineText(std::string_view text) { return real_.engineText(text); }

std::string RecordingPlatform::hostText(std::string_view text) { return real_.hostText(text); }

// Returns at once without showing anything, so a test never waits for someone to press a button.
// Boxes are added at the end and keep the order of the calls.
void RecordingPlatform::messageBox(void* ownerWindow, const char* text, const char* title,
                                   unsigned style) {
  // text must not be null, since a std::string is built from it. A null title is allowed and stays
  // distinct from an empty one.
  boxes.push_back({ownerWindow, text,
                   title != nullptr ? std::optional<std::string>(title) : std::nullopt, style});
}

}  // namespace vantrel::test
