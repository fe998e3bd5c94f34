#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantrel::test {

// One export called on one of its paths; the call sets up and tears down whatever fault
// or fixture it needs around the export itself.
struct PathCall {
  std::string path;
  std::function<void()> call;
};

// Calls each in turn and expects the process to hold the same descriptors, mappings and
// modules after the call as before it, and the database engine stopped.
void expectEachLeavesNothing(const std::vector<PathCall>& calls);

}  // namespace vantrel::test
