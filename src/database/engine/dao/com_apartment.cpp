/*
 * Pairs a successful CoInitialize with one CoUninitialize, so the holder must be destroyed on the
 * thread that created it.
 */
#include "database/engine/dao/com_apartment.h"

#include <string>

#include "database/engine/dao/com_api.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {

ComApartment::ComApartment() {
  const HRESULT status = CoInitialize(nullptr);
  if (status == E_OUTOFMEMORY) throw std::bad_alloc();
  // RPC_E_CHANGED_MODE is a failure code, so it passes here but leaves initialised_ false, and the
  // destructor uninitialises nothing.
  if (FAILED(status) && status != RPC_E_CHANGED_MODE) {
    throw DatabaseException("COM could not be initialised for the database engine.");
  }
  // S_FALSE (already initialised) counts too and is balanced like S_OK.
  initialised_ = SUCCEEDED(status);
}

ComApartment::~ComApartment() {
  if (initialised_) CoUninitialize();
}

}  // namespace vantrel::database::dao
