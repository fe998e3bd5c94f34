#pragma once

#include "database/engine/dao/com_api.h"
#include "database/engine/variant.h"

namespace vantrel::database::dao {

// A field value of the engine as the library's own variant: text in the system code page,
// the other types as they are. A type that no field of the engine has keeps its code only.
Variant toEngineVariant(const VARIANT& value);

}  // namespace vantrel::database::dao
