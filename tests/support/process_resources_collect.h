#pragma once

#include "support/process_resources.h"

namespace vantrel::test {

// Each platform's own lists, in the order it finds them; takeProcessResources sorts them.
ProcessResources collectProcessResources();

}  // namespace vantrel::test
