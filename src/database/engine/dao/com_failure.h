#pragma once

#include "database/engine/dao/com_api.h"

namespace vantrel::database::dao {

// Raises a failed call: std::bad_alloc when memory ran out, else a DatabaseException with
// the description that its EXCEPINFO or the thread's error object leaves.
[[noreturn]] void raiseComFailure(HRESULT result, EXCEPINFO* exception, IUnknown* object);

}  // namespace vantrel::database::dao
