// Writes two small files, one with the Access 2000 header mark and one without, and asks
// the library about each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "vantrel.h"

namespace {

std::string writeHeader(const std::filesystem::path& path, char markAtTwenty) {
  std::string bytes(64, '\0');
  bytes[20] = markAtTwenty;
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "vantrel-demo";
  std::filesystem::create_directories(folder);
  for (const auto& [name, mark] :
       {std::pair{"access2000.mdb", '\x01'}, std::pair{"older.mdb", '\x00'}}) {
    const std::string path = writeHeader(folder / name, mark);
    std::printf("IsDbFormatAccess2000(%s) = %d\n", path.c_str(),
                IsDbFormatAccess2000(path.c_str(), nullptr));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
