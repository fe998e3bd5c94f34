/*
 * Implements late-bound automation once for the whole object model, driven by the member table
 * that each derived class supplies. A client turns names into DISPIDs with GetIDsOfNames and then
 * calls Invoke, which finds the member, puts the arguments in declared order through Args and runs
 * the derived class's call. Arguments beyond a property's own are forwarded to the object it
 * returns. Exceptions end in dispatch, where they become HRESULTs plus error details.
 */
#include "dispatch_object.h"

#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <new>

#include "dao_error.h"

namespace fake_dao {
namespace {

// Objects may come and go on several threads, hence atomic; the base constructor and destructor
// keep it.
std::atomic<long> liveCount{0};

// DISPIDs: the default member has DISPID_VALUE, member i otherwise i + 1.
DISPID idOf(std::span<const Member> members, std::size_t index) {
  // DISPID_VALUE is 0, so numbering from 1 avoids a clash: an ordinary member at index 2 gets 3,
  // while a default member there gets 0 and leaves 3 unused.
  return members[index].isDefault ? DISPID_VALUE : static_cast<DISPID>(index + 1);
}

// Script clients pass variables as references to a VARIANT; later type tests need the inner value.
const VARIANT* dereferenced(const VARIANT* value) {
  if (value->vt == (VT_BYREF | VT_VARIANT)) return value->pvarVal;
  return value;
}

// Automation marks an omitted optional argument with this error value instead of shortening the
// list.
bool isMissing(const VARIANT* value) {
  return value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND;
}

void fillException(EXCEPINFO* exception, const wchar_t* className, const DaoError& failure) {
  const std::wstring source = std::wstring(L"DAO.") + className;
  // The engine's number goes in the low 16 bits: 1002 is 0x3EA and gives 0x800A03EA.
  const HRESULT code = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, failure.number);
  if (exception != nullptr) {
    *exception = EXCEPINFO{};
    exception->scode = code;
    exception->bstrSource = SysAllocString(source.c_str());
    exception->bstrDescription = SysAllocString(failure.description.c_str());
  }
  ICreateErrorInfo* creator = nullptr;
  // EXCEPINFO is already filled, so the client still gets the error without the thread's error
  // object.
  if (FAILED(CreateErrorInfo(&creator))) return;
  creator->SetSource(const_cast<LPOLESTR>(source.c_str()));
  creator->SetDescription(const_cast<LPOLESTR>(failure.description.c_str()));
  IErrorInfo* info = nullptr;
  if (SUCCEEDED(creator->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
    SetErrorInfo(0, info);
    // SetErrorInfo keeps a reference of its own, so the local one is given up.
    info->Release();
  }
  creator->Release();
}

}  // namespace

// Unused slots of params are null, so the first null ends the list; four names fill it.
std::size_t Member::paramCount() const {
  std::size_t count = 0;
  while (count < params.size() && params[count] != nullptr) ++count;
  return count;
}

// Stores pointers into the caller's argument array, so an Args must not outlive the call it was
// built for.
Args::Args(const DISPPARAMS& params, const Member& member) {
  const unsigned named = params.cNamedArgs;
  const unsigned positional = params.cArgs - named;
  values_.assign(member.paramCount(), nullptr);
  positions_.assign(member.paramCount(), 0);
  // Checked before the loop, which would otherwise write past the end of values_.
  if (positional > member.paramCount()) throw CallError{DISP_E_BADPARAMCOUNT, 0};
  for (unsigned i = 0; i < positional; ++i) {
    // Positional arguments lie in reverse at the end of rgvarg. For ("T", 4), rgvarg[0] is 4 and
    // rgvarg[1] is "T", so i = 0 reads position 1.
    const unsigned position = params.cArgs - 1 - i;
    values_[i] = dereferenced(&params.rgvarg[position]);
    positions_[i] = position;
  }
  for (unsigned i = 0; i < named; ++i) {
    const DISPID id = params.rgdispidNamedArgs[i];
    // DISPID_PROPERTYPUT is itself negative, so it must be recognised before the range test
    // rejects negative ids.
    if (id == DISPID_PROPERTYPUT) {
      putValue_ = dereferenced(&params.rgvarg[i]);
    } else if (id < 0 || static_cast<std::size_t>(id) >= values_.size()) {
      throw CallError{DISP_E_PARAMNOTFOUND, i};
    } else {
      values_[static_cast<std::size_t>(id)] = dereferenced(&params.rgvarg[i]);
      positions_[static_cast<std::size_t>(id)] = i;
    }
  }
}

bool Args::has(std::size_t index) const {
  return index < values_.size() && values_[index] != nullptr && !isMissing(values_[index]);
}

const VARIANT& Args::value(std::size_t index) const {
  if (!has(index)) throw CallError{DISP_E_PARAMNOTOPTIONAL, 0};
  return *values_[index];
}

const VARIANT& Args::putValue() const {
  if (putValue_ == nullptr) throw CallError{DISP_E_PARAMNOTOPTIONAL, 0};
  return *putValue_;
}

// The caller owns the result: text must clear its string, while the numeric types hold nothing to
// free.
VARIANT Args::converted(std::size_t index, VARTYPE type) const {
  VARIANT result;
  VariantInit(&result);
  const HRESULT status = VariantChangeType(&result, const_cast<VARIANT*>(&value(index)), 0, type);
  if (FAILED(status)) throw CallError{DISP_E_TYPEMISMATCH, positions_[index]};
  return result;
}

std::wstring Args::text(std::size_t index) const {
  VARIANT text = converted(index, VT_BSTR);
  std::wstring result(text.bstrVal, SysStringLen(text.bstrVal));
  VariantClear(&text);
  return result;
}

long Args::integer(std::size_t index, long fallback) const {
  // The fallback covers a missing argument only; one that is given but cannot be converted still
  // fails as a type mismatch.
  return has(index) ? converted(index, VT_I4).lVal : fallback;
}

bool Args::boolean(std::size_t index, bool fallback) const {
  return has(index) ? converted(index, VT_BOOL).boolVal != VARIANT_FALSE : fallback;
}

// Goes by the variant's type, not its content: the string "3" is no number and is looked up as a
// name.
bool Args::isNumber(std::size_t index) const {
  switch (value(index).vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
      return true;
    default:
      return false;
  }
}

DispatchObject::DispatchObject() { ++liveCount; }
DispatchObject::~DispatchObject() { --liveCount; }
long DispatchObject::liveObjects() { return liveCount.load(); }

HRESULT DispatchObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown is reachable through both bases; answering with the IDispatch one each time keeps the
  // object's COM identity constant.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
    *object = static_cast<ISupportErrorInfo*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG DispatchObject::AddRef() { return ++references_; }

ULONG DispatchObject::Release() {
  // The count is kept in a local because the object may be gone by the return.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
  // No type information is offered, so clients have to bind by name.
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}

// The first name is the member, the others are its parameters, whose ids are their positions, as
// Args expects. On a Database, Execute with Options gives 5 and 1. Unknown names do not stop the
// loop, so each id gets written.
HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count == 0) return S_OK;
  const std::span<const Member> table = members();
  std::size_t found = table.size();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (lstrcmpiW(table[i].name, names[0]) == 0) found = i;
  }
  HRESULT status = S_OK;
  ids[0] = found == table.size() ? DISPID_UNKNOWN : idOf(table, found);
  if (found == table.size()) status = DISP_E_UNKNOWNNAME;
  for (UINT n = 1; n < count; ++n) {
    ids[n] = DISPID_UNKNOWN;
    if (found == table.size()) continue;
    const Member& member = table[found];
    for (std::size_t p = 0; p < member.paramCount(); ++p) {
      if (lstrcmpiW(member.params[p], names[n]) == 0) ids[n] = static_cast<DISPID>(p);
    }
    if (ids[n] == DISPID_UNKNOWN) status = DISP_E_UNKNOWNNAME;
  }
  return status;
}

std::size_t DispatchObject::indexOf(DISPID id) const {
  const std::span<const Member> table = members();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (idOf(table, i) == id) return i;
  }
  return table.size();
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  const std::size_t index = indexOf(id);
  if (index == members().size()) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Takes a result the client did not ask for; clearing it afterwards releases any object or
  // string returned.
  VARIANT ignored;
  VariantInit(&ignored);
  VARIANT& out = result != nullptr ? *result : ignored;
  VariantInit(&out);
  const HRESULT status =
      dispatch(index, flags, params != nullptr ? *params : none, out, exception, argumentError);
  VariantClear(&ignored);
  return status;
}

HRESULT DispatchObject::dispatch(std::size_t index, WORD flags, const DISPPARAMS& params,
                                 VARIANT& result, EXCEPINFO* exception, UINT* argumentError) {
  const Member& member = members()[index];
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const unsigned positional = params.cArgs - params.cNamedArgs;
  const bool getFlag = (flags & DISPATCH_PROPERTYGET) != 0;
  const bool methodFlag = (flags & DISPATCH_METHOD) != 0;
  // Clients may combine the method and get flags when they cannot tell which applies, so one
  // fitting flag is enough.
  if (member.kind == Kind::Method ? !methodFlag : !(getFlag || put)) {
    return DISP_E_MEMBERNOTFOUND;
  }
  // A property that is an object takes further arguments, or a put, to its default member.
  const bool chainsPut = put && member.kind == Kind::Property;
  // In db.QueryDefs("q") the property has no parameters, so the one argument is surplus and
  // belongs to the returned collection.
  const bool chainsGet = !put && member.kind != Kind::Method && positional > member.paramCount();
  try {
    if (put && member.kind == Kind::Method) return DISP_E_MEMBERNOTFOUND;
    if (!chainsPut && !chainsGet) {
      call(index, put, Args(params, member), result);
      return S_OK;
    }
    if (chainsGet && params.cNamedArgs != 0) return DISP_E_BADPARAMCOUNT;
    const unsigned own = std::min(positional, static_cast<unsigned>(member.paramCount()));
    const unsigned rest = positional - own;
    // The leading arguments sit at the end of rgvarg, so the member's own share is the last `own`
    // entries.
    DISPPARAMS first{params.rgvarg + (params.cArgs - own), nullptr, own, 0};
    VARIANT object;
    VariantInit(&object);
    call(index, false, Args(first, member), object);
    // A property that returns a plain value has nothing to pass the rest to, so db.Name(1) ends
    // here.
    if (object.vt != VT_DISPATCH || object.pdispVal == nullptr) {
      VariantClear(&object);
      return DISP_E_BADPARAMCOUNT;
    }
    // Named arguments come first in rgvarg, then the positional ones, the last one first.
    DISPPARAMS onward{params.rgvarg, params.rgdispidNamedArgs, params.cNamedArgs + rest,
                      params.cNamedArgs};
    const HRESULT status = object.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, flags, &onward,
                                                   &result, exception, argumentError);
    // Drops the intermediate object only after its own Invoke has finished.
    VariantClear(&object);
    return status;
  } catch (const CallError& failure) {
    // Tells the client which rgvarg entry was at fault; no exception may cross the COM boundary.
    if (argumentError != nullptr) *argumentError = failure.argumentPosition;
    return failure.result;
  } catch (const DaoError& failure) {
    fillException(exception, className(), failure);
    return DISP_E_EXCEPTION;
  } catch (const std::bad_alloc&) {
    fillException(exception, className(), {error::kOutOfMemory, L"Out of memory."});
    return DISP_E_EXCEPTION;
  }
}

HRESULT DispatchObject::InterfaceSupportsErrorInfo(REFIID iid) {
  return IsEqualIID(iid, IID_IDispatch) ? S_OK : S_FALSE;
}

// No AddRef here: a new object starts with a count of one, and that reference becomes the
// client's.
void returnObject(VARIANT& result, IDispatch* object) {
  result.vt = VT_DISPATCH;
  result.pdispVal = object;
}

void returnText(VARIANT& result, const std::wstring& text) {
  result.vt = VT_BSTR;
  result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // A null BSTR would read as empty text, so the failure is thrown and reported by dispatch as out
  // of memory.
  if (result.bstrVal == nullptr) throw std::bad_alloc();
}

void returnLong(VARIANT& result, long value) {
  result.vt = VT_I4;
  result.lVal = value;
}

void returnBool(VARIANT& result, bool value) {
  result.vt = VT_BOOL;
  result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

std::size_t collectionItem(const Args& args, const std::vector<std::wstring>& names) {
  const std::size_t count = names.size();
  if (args.isNumber(0)) {
    const long number = args.integer(0, -1);
    // With three items, 0 to 2 are accepted; 3 or -1 falls through to the error below.
    if (number >= 0 && static_cast<std::size_t>(number) < count) {
      return static_cast<std::size_t>(number);
    }
  } else {
    const std::wstring name = args.text(0);
    // Of two items with one name, the first, as a row set of the library's SQLite backend.
    for (std::size_t i = 0; i < count; ++i) {
      if (lstrcmpiW(names[i].c_str(), name.c_str()) == 0) return i;
    }
  }
  raise(error::kItemNotFound, L"The collection holds no item named '" + args.text(0) + L"'.");
}

}  // namespace fake_dao
