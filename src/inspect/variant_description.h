#pragma once

#include <string>

#include "database/engine/variant.h"

namespace vantrel::inspect {

// A field value for a finding: "null", "the text \"8\"", "the number 8.5".
std::string describeValue(const database::Variant& value);

}  // namespace vantrel::inspect
