// Where the description of a failed call comes from, with a stub object that fails as told.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "database/engine/dao/com_apartment.h"
#include "database/engine/dao/dispatch.h"
#include "support/engine_fixture.h"

namespace vantrel::database::dao {
namespace {

// Ways for Invoke to fail: with the description in EXCEPINFO, promised through its callback, left
// in the thread's error object, or missing, and with E_OUTOFMEMORY, which has to surface as
// std::bad_alloc.
enum class Failure { ExceptionInfo, DeferredExceptionInfo, ErrorObject, Undescribed, OutOfMemory };

// A server may put off writing the description; the caller has to run this callback before it
// reads bstrDescription, and then owns the string.
HRESULT STDAPICALLTYPE fillIn(EXCEPINFO* exception) {
  exception->bstrDescription = SysAllocString(L"filled in later");
  return S_OK;
}

void setErrorObject(const wchar_t* description) {
  ICreateErrorInfo* creator = nullptr;
  ASSERT_EQ(CreateErrorInfo(&creator), S_OK);
  creator->SetDescription(const_cast<LPOLESTR>(description));
  IErrorInfo* info = nullptr;
  // The creating interface writes the description, while SetErrorInfo takes the reading one of the
  // same object. SetErrorInfo adds its own reference, so both held here are released.
  creator->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
  SetErrorInfo(0, info);
  info->Release();
  creator->Release();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// A COM object that lives on a test's stack: Release only counts down and deletes nothing. The
// count starts at 1 for the test itself, so a test can see whether the wrapper gave back what it
// took.
class FailingObject final : public IDispatch, public ISupportErrorInfo {
 public:
  explicit FailingObject(Failure failure) : failure_(failure) {}

  // Each base has its own IUnknown, so the cast decides which pointer goes out. IUnknown is
  // answered through IDispatch, because COM tells objects apart by that pointer and it must stay
  // the same.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
      *object = static_cast<ISupportErrorInfo*>(this);
    } else if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *object = static_cast<IDispatch*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
    // Any name gets the id 1, so the failure comes from Invoke and not from the name lookup.
    ids[0] = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO* exception, UINT*) override {
    switch (failure_) {
      case Failure::ExceptionInfo:
        exception->bstrDescription = SysAllocString(L"told at once");
        return DISP_E_EXCEPTION;
      case Failure::DeferredExceptionInfo:
        exception->pfnDeferredFillIn = fillIn;
        return DISP_E_EXCEPTION;
      case Failure::ErrorObject:
        setErrorObject(L"from the error object");
        return E_FAIL;
      case Failure::Undescribed:
        return E_FAIL;
      case Failure::OutOfMemory:
        return E_OUTOFMEMORY;
    }
    return E_FAIL;
  }
  // S_OK declares that failures of this object fill the error object; a caller may ask this before
  // it trusts the one it finds.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }

  ULONG references = 1;

 private:
  Failure failure_;
};
#pragma GCC diagnostic pop

TEST(DispatchFailure, TheDescriptionComesFromExceptionInfoOrTheErrorObject) {
  const ComApartment apartment;
  const struct {
    Failure failure;
    const char* description;
  } cases[] = {
      {Failure::ExceptionInfo, "told at once"},
      {Failure::DeferredExceptionInfo, "filled in later"},
      {Failure::ErrorObject, "from the error object"},
      {Failure::Undescribed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    FailingObject stub(c.failure);
    {
      // This reference is for the ComPtr, which takes it over without adding one.
      stub.AddRef();
      const Dispatch object{ComPtr<IDispatch>(&stub)};
      EXPECT_EQ(test::failureOf([&] { object.call(L"Anything"); }), c.description);
    }
    // The count went from 1 to 2 and must be back at 1; a failure path that leaks or releases
    // twice shows here.
    EXPECT_EQ(stub.references, 1U);
  }
}

TEST(DispatchFailure, ExhaustedMemoryRaisesBadAlloc) {
  const ComApartment apartment;
  FailingObject stub(Failure::OutOfMemory);
  stub.AddRef();
  // Declared after the stub, so the wrapper releases it while it still exists.
  const Dispatch object{ComPtr<IDispatch>(&stub)};
  EXPECT_THROW(object.get(L"Anything"), std::bad_alloc);
}

}  // namespace
}  // namespace vantrel::database::dao
