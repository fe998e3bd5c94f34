/*
 * Writes bytes to one file in a temporary folder and returns its path. The path is fixed at
 * construction, so each write replaces the last content.
 */
#include "support/scratch_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace vantrel::fuzz {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

// Memory-backed where the system has it: each input is written once per run.
std::filesystem::path scratchBase() {
  // With an error code, a missing directory gives false instead of an exception.
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFile::ScratchFile(const std::string& name)
    : folder_(scratchBase()), path_(folder_.file(name)) {}

const std::string& ScratchFile::write(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path_.c_str(), "wb"));
  if (!file || (size > 0 && std::fwrite(data, 1, size, file.get()) != size)) {
    std::perror(path_.c_str());
    std::abort();
  }
  // The file is closed, and so flushed, before the caller can use the path.
  return path_;
}

}  // namespace vantrel::fuzz
