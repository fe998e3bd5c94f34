/*
 * Gives a test a folder under a random name and deletes it with the object. Paths from file and
 * write point into that folder and are of use only while the TempDir lives.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace vantrel::test {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& base) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("vantrel-test-" + std::to_string(random()));
    // False means the folder already exists, so another name is tried; other failures throw at
    // once.
    if (std::filesystem::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const { return (path_ / name).string(); }

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  std::string target = file(name);
  std::ofstream out(target, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Catches a failed open as well, such as a name in a subfolder that does not exist.
  if (!out) throw std::runtime_error("cannot write " + target);
  return target;
}

}  // namespace vantrel::test
