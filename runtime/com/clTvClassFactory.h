// One class factory for every class a server library serves, driven by a
// table: each entry names a class identifier and the function that makes an
// object of it. DllGetClassObject looks the class up in the table and hands
// out the factory of that entry: one per entry for the whole process, made on
// the first request and kept until the library goes. It counts as a live
// object of the module only while a caller holds a reference to it, so a
// released factory never keeps the library loaded.
//
// Aggregation: an outer object may ask for the new object's IUnknown only,
// as COM requires; the create function then makes an object that delegates
// to the outer one and returns its own inner IUnknown.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <cstddef>

namespace tv {

// Makes an object whose life is held by the returned IUnknown (one
// reference). With `outer` the object is aggregated and `inner` is its own
// non-delegating IUnknown. A class that cannot be aggregated returns
// CLASS_E_NOAGGREGATION when `outer` is given.
typedef HRESULT (*TvCreateObjectFn)(IUnknown* outer, IUnknown** inner);

struct TvClassEntry {
  const CLSID* classId;
  TvCreateObjectFn create;
};

class clTvClassFactory : public IClassFactory {
 public:
  explicit clTvClassFactory(const TvClassEntry& entry) : entry_(entry) {}
  virtual ~clTvClassFactory() = default;
  clTvClassFactory(const clTvClassFactory&) = delete;
  clTvClassFactory& operator=(const clTvClassFactory&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  STDMETHODIMP LockServer(BOOL lock) override;

 private:
  const TvClassEntry& entry_;
  std::atomic<ULONG> references_{0};  // the callers' references; the object itself is never freed by them
};

// DllGetClassObject over a table of `count` entries: the factory of the
// entry whose class is `classId`, as `riid` (the same object on every call
// for that entry); CLASS_E_CLASSNOTAVAILABLE for a class the table does not
// name. The table must outlive the library.
HRESULT ClassObjectFromTable(const TvClassEntry* table, size_t count, REFCLSID classId, REFIID riid, void** object);

template <size_t N>
HRESULT ClassObjectFromTable(const TvClassEntry (&table)[N], REFCLSID classId, REFIID riid, void** object) {
  return ClassObjectFromTable(table, N, classId, riid, object);
}

}  // namespace tv
