#include <link.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process_resources_collect.h"

namespace vantrel::test {
namespace {

// Each descriptor with what it names; the folder's own descriptor, open while it is
// listed, names /proc/<pid>/fd.
std::vector<std::string> openDescriptors() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (error || target.string().ends_with("/fd")) continue;
    out.push_back(entry.path().filename().string() + " -> " + target.string());
  }
  return out;
}

// File-backed regions of the address space by file, one entry per region.
std::vector<std::string> fileMappings() {
  std::vector<std::string> out;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find(" /");
    if (slash != std::string::npos) out.push_back(line.substr(slash + 1));
  }
  return out;
}

std::vector<std::string> loadedModules() {
  std::vector<std::string> out;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        return 0;
      },
      &out);
  return out;
}

}  // namespace

ProcessResources collectProcessResources() {
  return {openDescriptors(), fileMappings(), loadedModules()};
}

}  // namespace vantrel::test
