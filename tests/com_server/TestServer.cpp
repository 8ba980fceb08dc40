// A small in-process COM server built on the shared server plumbing: two
// classes in one factory table (an aggregatable counter with a dual
// interface driven by its registered type library, and a plain object that
// refuses aggregation), module counts behind DllCanUnloadNow, a registrar
// script and type-library registration by LIBID.
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <new>
#include <string>

#include "TestServerGuids.h"
#include "TvComModule.h"
#include "TvRegistrar.h"
#include "TvTypeLibrary.h"
#include "clTvAggregatable.h"
#include "clTvClassFactory.h"

namespace {

class clTestCounter : public ITvTestCounter, public tv::clTvAggregatable {
 public:
  // Makes the counter with outer, which may be null, and hands back Inner() rather than the
  // ITvTestCounter pointer. The caller therefore holds the reference that ends the object, as the
  // aggregation test relies on.
  static HRESULT Create(IUnknown* outer, IUnknown** inner) {
    if (!inner) return E_POINTER;
    *inner = nullptr;
    clTestCounter* counter = new (std::nothrow) clTestCounter(outer);
    if (!counter) return E_OUTOFMEMORY;
    *inner = counter->Inner();
    return S_OK;
  }

  // Every IUnknown call goes through Outer(), so when aggregated, references and interface queries
  // land on the outer object.
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override { return Outer().QueryInterface(riid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return Outer().AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Outer().Release(); }

  // Adds amount to the running sum and returns the new total.
  STDMETHODIMP Add(LONG amount, LONG* total) override {
    if (!total) return E_POINTER;
    *total = (total_ += amount);
    return S_OK;
  }
  STDMETHODIMP get_Total(LONG* total) override {
    if (!total) return E_POINTER;
    *total = total_;
    return S_OK;
  }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  // There is one type description, so any index but 0 gets DISP_E_BADINDEX.
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) override {
    if (!typeInfo) return E_POINTER;
    *typeInfo = nullptr;
    return index == 0 ? LoadTypeInfo(typeInfo) : DISP_E_BADINDEX;
  }
  // Type information is loaded fresh on each call, so names resolve only while the type library is
  // registered.
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    ITypeInfo* typeInfo = nullptr;
    HRESULT result = LoadTypeInfo(&typeInfo);
    if (FAILED(result)) return result;
    result = DispGetIDsOfNames(typeInfo, names, count, ids);
    typeInfo->Release();
    return result;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override {
    ITypeInfo* typeInfo = nullptr;
    HRESULT status = LoadTypeInfo(&typeInfo);
    if (FAILED(status)) return status;
    // DispInvoke calls through the vtable of the ITvTestCounter pointer, so that interface's
    // method order must match the type library's description.
    status = DispInvoke(static_cast<ITvTestCounter*>(this), typeInfo, id, flags, params, result, exception,
                        argumentError);
    typeInfo->Release();
    return status;
  }

 private:
  explicit clTestCounter(IUnknown* outer) : tv::clTvAggregatable(outer) {}

  // IDispatch and ITvTestCounter share one vtable, so both requests get the same pointer.
  void* InterfaceFor(REFIID riid) override {
    if (IsEqualIID(riid, kIidITvTestCounter) || IsEqualIID(riid, IID_IDispatch))
      return static_cast<ITvTestCounter*>(this);
    return nullptr;
  }

  // From the registration, by LIBID: the dual interface works only while the
  // type library is registered.
  static HRESULT LoadTypeInfo(ITypeInfo** typeInfo) {
    ITypeLib* library = nullptr;
    HRESULT result = LoadRegTypeLib(kLibidTvTestCom, kTestLibMajor, kTestLibMinor, LANG_NEUTRAL, &library);
    if (FAILED(result)) return result;
    result = library->GetTypeInfoOfGuid(kIidITvTestCounter, typeInfo);
    library->Release();
    return result;
  }

  LONG total_ = 0;
};

class clTestPlain : public IPersist {
 public:
  static HRESULT Create(IUnknown* outer, IUnknown** inner) {
    if (!inner) return E_POINTER;
    *inner = nullptr;
    // Refuses an outer object before allocating, so a refused aggregation makes nothing.
    if (outer) return CLASS_E_NOAGGREGATION;
    clTestPlain* plain = new (std::nothrow) clTestPlain();
    if (!plain) return E_OUTOFMEMORY;
    *inner = plain;
    return S_OK;
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IPersist)) return E_NOINTERFACE;
    *object = static_cast<IPersist*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP GetClassID(CLSID* classId) override {
    if (!classId) return E_POINTER;
    *classId = kClsidTvTestPlain;
    return S_OK;
  }

 private:
  // The constructor and destructor keep the module's live count, which DllCanUnloadNow consults.
  clTestPlain() { tv::ObjectCreated(); }
  virtual ~clTestPlain() { tv::ObjectDestroyed(); }
  std::atomic<ULONG> references_{1};
};

// DllGetClassObject looks class ids up in this table; any id not listed gets
// CLASS_E_CLASSNOTAVAILABLE.
const tv::TvClassEntry kClasses[] = {
    {&kClsidTvTestCounter, &clTestCounter::Create},
    {&kClsidTvTestPlain, &clTestPlain::Create},
};

// The registrar script's "MODULE" placeholder is replaced with the module path written into
// InprocServer32.
tv::RegistrarReplacements Replacements(const std::wstring& modulePath) { return {{L"MODULE", modulePath}}; }

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Records the instance handle from which ComModule and ComModulePath are taken for
    // registration.
    tv::SetComModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID riid, void** object) {
  return tv::ClassObjectFromTable(kClasses, classId, riid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return tv::ComModuleIdle() ? S_OK : S_FALSE; }

// Without a module path it fails with E_UNEXPECTED. The type library is registered only after the
// script succeeds.
extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring path = tv::ComModulePath();
  if (path.empty()) return E_UNEXPECTED;
  HRESULT result = tv::RegistrarRunResource(tv::ComModule(), kTestRegistryScriptId, Replacements(path), true);
  if (SUCCEEDED(result)) result = tv::RegisterTypeLibrary(path);
  return result;
}

// Both steps run even when the first fails. A script failure is reported ahead of the type
// library's result.
extern "C" HRESULT WINAPI DllUnregisterServer() {
  const HRESULT script =
      tv::RegistrarRunResource(tv::ComModule(), kTestRegistryScriptId, Replacements(tv::ComModulePath()), false);
  const HRESULT library = tv::UnregisterTypeLibrary(kLibidTvTestCom, kTestLibMajor, kTestLibMinor);
  return FAILED(script) ? script : library;
}

// Test-only exports through which ComServerTest reads the module counts.
extern "C" LONG WINAPI TvTestLiveObjects() { return tv::LiveObjectCount(); }
extern "C" LONG WINAPI TvTestServerLocks() { return tv::ServerLockCount(); }
