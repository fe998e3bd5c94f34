#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/temp_dir.h"

namespace vantrel::fuzz {

// One file in a private folder that each input is written to before the export reads it.
// The folder goes when the process ends normally.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name);

  // Replaces the file's content; gives its path.
  const std::string& write(const std::uint8_t* data, std::size_t size);

 private:
  test::TempDir folder_;
  std::string path_;
};

}  // namespace vantrel::fuzz
