#pragma once

#include <windows.h>

#include <oaidl.h>

#include <array>
#include <atomic>
#include <span>
#include <string>
#include <vector>

namespace fake_dao {

enum class Kind { Method, Property, SettableProperty };

// One member of an object: its name, its parameters in their order (the later ones
// optional where the object says so) and whether it is the object's default member.
struct Member {
  const wchar_t* name;
  Kind kind;
  std::array<const wchar_t*, 4> params{};
  bool isDefault = false;

  [[nodiscard]] std::size_t paramCount() const;
};

// The arguments of one call in their declared order, named ones put in place; an argument
// passed as "missing" counts as not given.
class Args {
 public:
  Args(const DISPPARAMS& params, const Member& member);

  [[nodiscard]] bool has(std::size_t index) const;
  [[nodiscard]] std::wstring text(std::size_t index) const;
  [[nodiscard]] long integer(std::size_t index, long fallback) const;
  [[nodiscard]] bool boolean(std::size_t index, bool fallback) const;
  // An index of a collection: a number, else a name.
  [[nodiscard]] bool isNumber(std::size_t index) const;
  // The argument itself, by reference dereferenced: a number or a name, say.
  [[nodiscard]] const VARIANT& value(std::size_t index) const;
  // The value of a property put.
  [[nodiscard]] const VARIANT& putValue() const;

 private:
  [[nodiscard]] VARIANT converted(std::size_t index, VARTYPE type) const;

  std::vector<const VARIANT*> values_;
  std::vector<unsigned> positions_;  // in rgvarg, for the failing argument's report
  const VARIANT* putValue_ = nullptr;
};

// A failure of the call itself (a wrong argument), not of the engine.
struct CallError {
  HRESULT result;
  unsigned argumentPosition;
};

// Objects answer by name through GetIDsOfNames and Invoke; the default member also
// answers to DISPID_VALUE, and a property that returns an object passes further arguments
// on to that object's default member, as automation clients expect.
// COM interfaces have no virtual destructor; our objects are destroyed through Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DispatchObject : public IDispatch, public ISupportErrorInfo {
 public:
  DispatchObject();
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;
  virtual ~DispatchObject();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override;

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

  // Objects alive in the module, for DllCanUnloadNow.
  static long liveObjects();

 protected:
  [[nodiscard]] virtual std::span<const Member> members() const = 0;
  // The class name the errors give as their source, after "DAO.".
  [[nodiscard]] virtual const wchar_t* className() const = 0;
  // Runs member number `index`; a property put when `put`. Raises DaoError or CallError.
  virtual void call(std::size_t index, bool put, const Args& args, VARIANT& result) = 0;

 private:
  [[nodiscard]] std::size_t indexOf(DISPID id) const;
  HRESULT dispatch(std::size_t index, WORD flags, const DISPPARAMS& params, VARIANT& result,
                   EXCEPINFO* exception, UINT* argumentError);

  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

// Hands the caller's reference to the object over to the result.
void returnObject(VARIANT& result, IDispatch* object);
void returnText(VARIANT& result, const std::wstring& text);
void returnLong(VARIANT& result, long value);
void returnBool(VARIANT& result, bool value);

// The item of a collection that the first argument names: by number from 0, or by name in
// any letter case. Raises "item not found" for any other.
std::size_t collectionItem(const Args& args, const std::vector<std::wstring>& names);

}  // namespace fake_dao
