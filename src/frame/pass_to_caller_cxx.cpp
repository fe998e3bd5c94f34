/*
 * Rethrows the captured exception, so the export's caller can catch it by type.
 */
#include "frame/caller_boundary.h"

namespace vantrel::frame {

void passToCaller(std::exception_ptr failure) { std::rethrow_exception(std::move(failure)); }

}  // namespace vantrel::frame
