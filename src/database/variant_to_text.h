#pragma once

#include <string>

#include "database/engine/variant.h"

namespace vantrel::database {

// The text of a field value, as the exports compare it with fixed names or copy it out.
// A type without a text of its own gives "Fish"; an array or a reference gives its kind
// and the base type's name.
std::string VariantToText(const Variant& value);

// "TRUE" for a non-zero value, "FALSE" for zero.
const char* BoolToText(int value);

}  // namespace vantrel::database
