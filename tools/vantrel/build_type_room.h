#pragma once

#include <cstddef>

namespace vantrel::tool {

// The build type text has no size at the boundary: room well beyond any stored value.
inline constexpr std::size_t kBuildTypeRoom = std::size_t{64} * 1024;

}  // namespace vantrel::tool
