/*
 * Starts the DAO engine in two steps, each with its own error: the ProgID is looked up in the
 * registry, then the object is created in this process and handed over as a Dispatch. Memory
 * running out at creation is kept apart as std::bad_alloc.
 */
#include "database/engine/dao/db_engine.h"

#include <cstddef>
#include <cstdio>
#include <new>
#include <string>

#include "database/engine/database_exception.h"
#include "frame/assertion.h"

namespace vantrel::database::dao {

Dispatch createDbEngine() {
  CLSID classId{};
  if (FAILED(CLSIDFromProgID(kEngineProgId, &classId))) {
    throw DatabaseException(
        "The DAO 3.6 database engine (DAO.DBEngine.36) is not registered on this machine; "
        "it is needed to open Jet databases.");
  }
  ComPtr<IDispatch> engine;
  const HRESULT status = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                          reinterpret_cast<void**>(engine.put()));
  if (status == E_OUTOFMEMORY) throw std::bad_alloc();
  if (FAILED(status)) {
    // "0x" and the eight digits of a 32-bit result, and the zero.
    char code[16];
    // Cast to unsigned for the hexadecimal format: a status such as 0x80040154 prints as ten
    // characters and takes eleven of the sixteen with its zero.
    const int length =
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    VANTREL_ASSERT(length > 0 && static_cast<std::size_t>(length) < sizeof code);
    throw DatabaseException(
        std::string("The DAO 3.6 database engine (DAO.DBEngine.36) could not be started (") + code +
        ").");
  }
  return Dispatch(std::move(engine));
}

}  // namespace vantrel::database::dao
