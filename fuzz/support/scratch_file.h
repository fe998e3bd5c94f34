#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vantrel::fuzz {

// One file in a private folder that each input is written to before the export reads it.
// The folder goes when the process ends normally.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  // Replaces the file's content; gives its path.
  const std::string& write(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace vantrel::fuzz
