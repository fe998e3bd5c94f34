/*
 * Calls automation objects by member name. The public methods differ in the flag they pass and in
 * what they do with the result; the work is done in invoke(), which looks the name up, lays out
 * the arguments, makes the call and turns a failing status into an exception. Where an object is
 * wanted, the result then goes through toObject(), which accepts nothing but a non-null object
 * pointer.
 */
#include "database/engine/dao/dispatch.h"

#include <string>
#include <vector>

#include "database/engine/dao/bstr.h"
#include "database/engine/dao/com_failure.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
ComVariant Dispatch::call(const wchar_t* name,
                          std::initializer_list<const ComVariant*> args) const {
  return invoke(name, DISPATCH_METHOD, args, nullptr);
}

ComVariant Dispatch::get(const wchar_t* name, std::initializer_list<const ComVariant*> args) const {
  return invoke(name, DISPATCH_PROPERTYGET, args, nullptr);
}

void Dispatch::put(const wchar_t* name, const ComVariant& value,
                   std::initializer_list<const ComVariant*> args) const {
  invoke(name, DISPATCH_PROPERTYPUT, args, &value);
}

Dispatch Dispatch::callObject(const wchar_t* name,
                              std::initializer_list<const ComVariant*> args) const {
  return toObject(call(name, args), name);
}

Dispatch Dispatch::getObject(const wchar_t* name,
                             std::initializer_list<const ComVariant*> args) const {
  return toObject(get(name, args), name);
}

ComVariant Dispatch::invoke(const wchar_t* name, WORD flags,
                            std::initializer_list<const ComVariant*> args,
                            const ComVariant* putValue) const {
  // Empty for a default-made Dispatch as well as after reset().
  if (!object_)
    throw DatabaseException("The database engine object " + toText(name) +
                            " was called after its release.");
  DISPID member = DISPID_UNKNOWN;
  auto* names = const_cast<LPOLESTR>(name);
  const HRESULT found = object_->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(found)) raiseComFailure(found, nullptr, nullptr);

  // DISPPARAMS wants the arguments last first, a put's value before them all.
  std::vector<VARIANT> values;
  // These are plain copies that own nothing: the callers' variants keep the strings and objects,
  // which must not be freed through this vector.
  values.reserve(args.size() + 1);
  if (putValue != nullptr) values.push_back(putValue->get());
  // For the arguments text, type and options the vector holds options, type, text.
  for (auto arg = std::rbegin(args); arg != std::rend(args); ++arg) values.push_back((*arg)->get());
  // A put has to mark its value argument with this id, which pairs with the first entry of the
  // vector; other calls name no argument.
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{values.data(), putValue != nullptr ? &putId : nullptr,
                    static_cast<UINT>(values.size()), putValue != nullptr ? 1U : 0U};

  ComVariant result;
  EXCEPINFO exception{};
  UINT argumentError = 0;
  const HRESULT status =
      object_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                      putValue != nullptr ? nullptr : result.put(), &exception, &argumentError);
  // The exception record is filled only for DISP_E_EXCEPTION, so for other failures it is not
  // passed on.
  if (FAILED(status)) {
    raiseComFailure(status, status == DISP_E_EXCEPTION ? &exception : nullptr, object_.get());
  }
  return result;
}

Dispatch Dispatch::toObject(ComVariant&& value, const wchar_t* name) {
  const VARIANT& raw = value.get();
  if (raw.vt != VT_DISPATCH || raw.pdispVal == nullptr) {
    throw DatabaseException("The database engine gave no object for " + toText(name) + ".");
  }
  // The variant keeps its own reference, so the returned Dispatch needs one more to outlive it.
  raw.pdispVal->AddRef();
  return Dispatch(ComPtr<IDispatch>(raw.pdispVal));
}

}  // namespace vantrel::database::dao
