#pragma once

#include <string>
#include <vector>

namespace vantrel::database {

// The names a directory search found, in its order; growing it may raise std::bad_alloc.
using FileNameList = std::vector<std::string>;

}  // namespace vantrel::database
