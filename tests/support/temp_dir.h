#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  // Inside the given folder instead of the system's temporary one.
  explicit TempDir(const std::filesystem::path& base);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // The path of a name inside the folder, as the 8-bit text the exports take.
  [[nodiscard]] std::string file(std::string_view name) const;
  // Writes a file of the given bytes and gives its path.
  std::string write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vantrel::test
