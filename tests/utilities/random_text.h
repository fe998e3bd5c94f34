#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace vantrel::test {

// A text of size characters drawn from the alphabet, the same for the same generator state.
std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t size);

}  // namespace vantrel::test
