// The in-process server: its class factory and its registration under the engine's ProgID.
#include <objbase.h>
#include <olectl.h>
#include <windows.h>

#include <atomic>
#include <string>

#include "dispatch_object.h"
#include "objects.h"

namespace {

// Our own class id; clients find it through the ProgID.
constexpr CLSID kEngineClassId{
    0x103ed110, 0xcaa3, 0x40b7, {0x9a, 0x78, 0xac, 0xfb, 0x0f, 0x1e, 0xde, 0x6e}};
// The text form of kEngineClassId, braces included. DllRegisterServer writes this one to the
// registry while DllGetClassObject compares the binary one, so the two must change together;
// otherwise COM would load the module and be answered CLASS_E_CLASSNOTAVAILABLE.
constexpr wchar_t kClassIdText[] = L"{103ED110-CAA3-40B7-9A78-ACFB0F1EDE6E}";
constexpr wchar_t kProgId[] = L"DAO.DBEngine.36";
constexpr wchar_t kDescription[] = L"Vantrel test database engine";

// Set by DllMain at process attach. DllRegisterServer needs it: with a null handle
// GetModuleFileNameW gives the path of the host executable, not of this DLL.
HINSTANCE module = nullptr;
// One count for both factory references and LockServer calls, read by DllCanUnloadNow. It is
// atomic because COM may call in from several threads.
std::atomic<long> locks{0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = this;
    return S_OK;
  }
  // One static factory: its references keep the module loaded through the lock count.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++locks); }
  // Reaching zero deletes nothing, as the factory is static; it only lets the module unload.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--locks); }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    IDispatch* engine = fake_dao::newDbEngine();
    const HRESULT status = engine->QueryInterface(iid, object);
    // Drops the reference held here once QueryInterface has answered: on success the caller's own
    // reference keeps the engine alive, on failure nothing from this call does.
    engine->Release();
    return status;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      ++locks;
    else
      --locks;
    return S_OK;
  }
};
#pragma GCC diagnostic pop

ClassFactory factory;

// Creates the key under HKEY_CLASSES_ROOT, or opens it if it exists, and writes one string value.
// A null name sets the key's default value.
bool setValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The registry wants bytes with the terminating null counted: "Apartment" has 9 characters, so
  // 10 * 2 = 20 bytes.
  const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const LONG status =
      RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module = instance;
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(classId, kEngineClassId)) return CLASS_E_CLASSNOTAVAILABLE;
  const HRESULT status = factory.QueryInterface(iid, object);
  // Counts the reference handed to the caller, which holds DllCanUnloadNow at S_FALSE.
  if (SUCCEEDED(status)) factory.AddRef();
  return status;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return locks.load() == 0 && fake_dao::DispatchObject::liveObjects() == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  // A return equal to the buffer size means the path was cut, and a cut path must not be
  // registered.
  if (length == 0 || length == MAX_PATH) return SELFREG_E_CLASS;
  const std::wstring classKey = std::wstring(L"CLSID\\") + kClassIdText;
  // The chain stops at the first failure and leaves the values already written in place.
  const bool registered = setValue(kProgId, nullptr, kDescription) &&
                          setValue(std::wstring(kProgId) + L"\\CLSID", nullptr, kClassIdText) &&
                          setValue(classKey, nullptr, kDescription) &&
                          setValue(classKey + L"\\ProgID", nullptr, kProgId) &&
                          setValue(classKey + L"\\InprocServer32", nullptr, path) &&
                          setValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
  return registered ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  const std::wstring classKey = std::wstring(L"CLSID\\") + kClassIdText;
  const LONG progId = RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  const LONG classId = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey.c_str());
  const auto gone = [](LONG status) {
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  };
  // Both trees have been deleted, or tried, before either status counts. A key that is already
  // absent passes, so unregistering twice succeeds.
  return gone(progId) && gone(classId) ? S_OK : SELFREG_E_CLASS;
}
