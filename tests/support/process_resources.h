#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

// What the process holds from the system, taken before and after a call to show that the
// call left nothing behind. Each list is sorted so that two snapshots compare directly.
struct ProcessResources {
  std::vector<std::string> handles;   // open descriptors or handles, with what they name
  std::vector<std::string> mappings;  // mapped views of files
  std::vector<std::string> modules;   // loaded modules

  bool operator==(const ProcessResources&) const = default;
};

ProcessResources takeProcessResources();

// What `after` holds that `before` does not, and the reverse, one entry a line.
std::string describeChange(const ProcessResources& before, const ProcessResources& after);

}  // namespace vantrel::test
