#include "support/recording_platform.h"

#include <utility>

namespace vantrel::test {

using namespace platform;

RecordingPlatform::RecordingPlatform() : real(systemPlatform()), installed_(*this) {}

std::optional<FileStatus> RecordingPlatform::fileStatus(const char* path) {
  return real.fileStatus(path);
}

Outcome<Handle> RecordingPlatform::openFile(const char* path, FileShare share) {
  return real.openFile(path, share);
}

Outcome<std::size_t> RecordingPlatform::readFile(Handle file, void* buffer, std::size_t size) {
  return real.readFile(file, buffer, size);
}

Outcome<std::uint64_t> RecordingPlatform::fileSize(Handle file) { return real.fileSize(file); }

ErrorCode RecordingPlatform::closeFile(Handle file) { return real.closeFile(file); }

Outcome<Handle> RecordingPlatform::createFileMapping(Handle file, std::uint64_t size,
                                                     std::size_t viewSize) {
  return real.createFileMapping(file, size, viewSize);
}

ErrorCode RecordingPlatform::closeFileMapping(Handle mapping) {
  return real.closeFileMapping(mapping);
}

Outcome<MappedView> RecordingPlatform::mapView(Handle mapping, std::uint64_t offset,
                                               std::size_t size) {
  return real.mapView(mapping, offset, size);
}

ErrorCode RecordingPlatform::unmapView(MappedView view) { return real.unmapView(view); }

ErrorCode RecordingPlatform::findFiles(const char* searchText,
                                       const std::function<void(const char* name)>& onEntry) {
  return real.findFiles(searchText, onEntry);
}

Outcome<ModuleHandle> RecordingPlatform::loadModule(const char* path) {
  return real.loadModule(path);
}

void* RecordingPlatform::findSymbol(ModuleHandle module, const char* name) {
  return real.findSymbol(module, name);
}

bool RecordingPlatform::freeModule(ModuleHandle module) { return real.freeModule(module); }

bool RecordingPlatform::queryVersion(std::uint32_t structureSize, VersionInfo& info) {
  return real.queryVersion(structureSize, info);
}

std::string RecordingPlatform::upperCase(std::string text) {
  return real.upperCase(std::move(text));
}

std::string RecordingPlatform::engineText(std::string_view text) { return real.engineText(text); }

std::string RecordingPlatform::hostText(std::string_view text) { return real.hostText(text); }

void RecordingPlatform::messageBox(void* ownerWindow, const char* text, const char* title,
                                   unsigned style) {
  boxes.push_back({ownerWindow, text,
                   title != nullptr ? std::optional<std::string>(title) : std::nullopt, style});
}

}  // namespace vantrel::test
