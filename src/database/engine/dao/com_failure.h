#pragma once

#include <string>

#include "database/engine/dao/com_api.h"

namespace vantrel::database::dao {

// The description a failed call leaves: that of its EXCEPINFO (filled in first where the
// server deferred it), else that of the thread's error object when the object says it
// sets one, else empty. Frees the EXCEPINFO's strings.
std::string describeComFailure(EXCEPINFO* exception, IUnknown* object);

// Raises a failed call: std::bad_alloc when memory ran out, else a DatabaseException with
// the description.
[[noreturn]] void raiseComFailure(HRESULT result, EXCEPINFO* exception, IUnknown* object);

}  // namespace vantrel::database::dao
