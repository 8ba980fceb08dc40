/*
 * Serves DllGetClassObject from a table of class entries. ClassObjectFromTable finds the entry for
 * a class identifier, and FactoryFor returns that entry's single factory, making it under a mutex
 * on the first request. The factory's CreateInstance then calls the entry's create function.
 * Factories stay owned by the process-wide list, so Release never frees them; their count only
 * decides whether they count as a live module object.
 */
#include "clTvClassFactory.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "TvComModule.h"

namespace tv {

namespace {

// The factories made so far, one per table entry, for the life of the library.
struct MadeFactory {
  const TvClassEntry* entry;
  std::unique_ptr<clTvClassFactory> factory;
};
std::mutex g_factoriesLock;
std::vector<MadeFactory> g_factories;

clTvClassFactory* FactoryFor(const TvClassEntry& entry) {
  std::lock_guard<std::mutex> hold(g_factoriesLock);
  // Factories are matched by the entry's address, not by its class identifier.
  for (const MadeFactory& made : g_factories)
    if (made.entry == &entry) return made.factory.get();
  // Allocating with nothrow turns a failure into a null pointer, which the caller reports as
  // E_OUTOFMEMORY.
  std::unique_ptr<clTvClassFactory> factory(new (std::nothrow) clTvClassFactory(entry));
  if (!factory) return nullptr;
  g_factories.push_back(MadeFactory{&entry, std::move(factory)});
  // The vector may move its unique_ptrs as it grows, but the factories they point to stay put, so
  // pointers handed out earlier remain valid.
  return g_factories.back().factory.get();
}

}  // namespace

STDMETHODIMP clTvClassFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

// Held by a caller, the factory counts like an object of the module: the
// library stays while someone may still call it.
STDMETHODIMP_(ULONG) clTvClassFactory::AddRef() {
  const ULONG held = ++references_;
  // Only the step from zero references to one counts; a second AddRef does not call ObjectCreated
  // again.
  if (held == 1) ObjectCreated();
  return held;
}

STDMETHODIMP_(ULONG) clTvClassFactory::Release() {
  const ULONG left = --references_;
  if (left == 0) ObjectDestroyed();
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
  // The query adds the caller's reference, and releasing the create function's reference leaves
  // exactly that one. When the query fails, this Release drops the last reference and destroys the
  // new object.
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
    // Entries with a null class identifier or a null create function are skipped.
    if (!table[i].classId || !table[i].create || !IsEqualCLSID(classId, *table[i].classId)) continue;
    clTvClassFactory* factory = FactoryFor(table[i]);
    return factory ? factory->QueryInterface(riid, object) : E_OUTOFMEMORY;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace tv
