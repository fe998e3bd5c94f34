/*
 * Turns the raw lists of collectProcessResources into snapshots that compare by value, and tells
 * how two of them differ. takeProcessResources sorts what it collected; describeChange depends on
 * that order, because describeList finds the differences with std::set_difference.
 */
#include "support/process_resources.h"

#include <algorithm>
#include <iterator>

#include "support/process_resources_collect.h"

namespace vantrel::test {
namespace {

void describeList(const char* kind, const std::vector<std::string>& before,
                  const std::vector<std::string>& after, std::string& out) {
  std::vector<std::string> gained;
  std::vector<std::string> lost;
  // Both ranges must be sorted. Repeats count: an entry held twice before and three times after is
  // gained once.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(gained));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::back_inserter(lost));
  for (const auto& entry : gained) out += std::string("+ ") + kind + ' ' + entry + '\n';
  for (const auto& entry : lost) out += std::string("- ") + kind + ' ' + entry + '\n';
}

}  // namespace

ProcessResources takeProcessResources() {
  ProcessResources resources = collectProcessResources();
  // Goes over pointers, so the lists inside the struct are sorted and not copies of them.
  for (auto* list : {&resources.handles, &resources.mappings, &resources.modules}) {
    std::sort(list->begin(), list->end());
  }
  return resources;
}

// Gives an empty string when the snapshots are equal.
std::string describeChange(const ProcessResources& before, const ProcessResources& after) {
  std::string out;
  describeList("handle", before.handles, after.handles, out);
  describeList("mapping", before.mappings, after.mappings, out);
  describeList("module", before.modules, after.modules, out);
  return out;
}

}  // namespace vantrel::test
