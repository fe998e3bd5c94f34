#include "database/engine/dao/com_failure.h"

#include <new>
#include <string>

#include "database/engine/dao/bstr.h"
#include "database/engine/dao/com_ptr.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
namespace {

// Frees the strings of an EXCEPINFO on every path.
struct ExceptionStrings {
  EXCEPINFO* exception;
  ~ExceptionStrings() {
    if (exception == nullptr) return;
    SysFreeString(exception->bstrSource);
    SysFreeString(exception->bstrDescription);
    SysFreeString(exception->bstrHelpFile);
    *exception = EXCEPINFO{};
  }
};

std::string describeErrorObject(IUnknown* object) {
  if (object == nullptr) return {};
  ComPtr<ISupportErrorInfo> support;
  if (FAILED(
          object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(support.put()))) ||
      support->InterfaceSupportsErrorInfo(IID_IDispatch) != S_OK) {
    return {};
  }
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
  BSTR text = nullptr;
  if (FAILED(info->GetDescription(&text))) return {};
  const std::string result = Bstr::toText(text);
  SysFreeString(text);
  return result;
}

// The description a failed call leaves: that of its EXCEPINFO (filled in first where the
// server deferred it), else that of the thread's error object when the object says it
// sets one, else empty. Frees the EXCEPINFO's strings.
std::string describeComFailure(EXCEPINFO* exception, IUnknown* object) {
  const ExceptionStrings strings{exception};
  // Taken in any case, so that no later failure reads this one's error object.
  std::string fromErrorObject = describeErrorObject(object);
  if (exception != nullptr) {
    if (exception->pfnDeferredFillIn != nullptr) exception->pfnDeferredFillIn(exception);
    if (SysStringLen(exception->bstrDescription) != 0) {
      return Bstr::toText(exception->bstrDescription);
    }
  }
  return fromErrorObject;
}

}  // namespace

void raiseComFailure(HRESULT result, EXCEPINFO* exception, IUnknown* object) {
  const HRESULT code = exception != nullptr && exception->scode != 0 ? exception->scode : result;
  std::string description = describeComFailure(exception, object);
  if (code == E_OUTOFMEMORY || result == E_OUTOFMEMORY) throw std::bad_alloc();
  throw DatabaseException(std::move(description));
}

}  // namespace vantrel::database::dao
