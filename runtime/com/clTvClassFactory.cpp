#include "clTvClassFactory.h"

#include <new>

#include "TvComModule.h"

namespace tv {

clTvClassFactory::clTvClassFactory(const TvClassEntry& entry) : entry_(entry) { ObjectCreated(); }

clTvClassFactory::~clTvClassFactory() { ObjectDestroyed(); }

STDMETHODIMP clTvClassFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) clTvClassFactory::AddRef() { return ++references_; }

STDMETHODIMP_(ULONG) clTvClassFactory::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

STDMETHODIMP clTvClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  IUnknown* inner = nullptr;
  HRESULT result = entry_.create(outer, &inner);
  if (FAILED(result)) return result;
  if (!inner) return E_UNEXPECTED;
  if (outer) {
    *object = inner;  // the outer object keeps the inner IUnknown
    return S_OK;
  }
  result = inner->QueryInterface(riid, object);
  inner->Release();
  return result;
}

STDMETHODIMP clTvClassFactory::LockServer(BOOL lock) {
  tv::LockServer(lock != FALSE);
  return S_OK;
}

HRESULT ClassObjectFromTable(const TvClassEntry* table, size_t count, REFCLSID classId, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (!table[i].classId || !table[i].create || !IsEqualCLSID(classId, *table[i].classId)) continue;
    clTvClassFactory* factory = new (std::nothrow) clTvClassFactory(table[i]);
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT result = factory->QueryInterface(riid, object);
    factory->Release();
    return result;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace tv
