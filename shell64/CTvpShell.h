// The 64-bit shell object: Explorer columns (IColumnProvider), info tips
// (IQueryInfo with IPersistFile for the file's path) and the type library's
// dual interface ITvpShell. It can be aggregated: created with an outer
// object, its interfaces delegate their IUnknown calls to it, and only the
// object's own inner IUnknown manages its life.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <oaidl.h>
#include <shlobj.h>

#include <mutex>
#include <string>

#include "TvShellGuids.h"
#include "clTvAggregatable.h"
#include "clTvTypeInfoDispatch.h"

// The type library's dual interface; it has no methods of its own.
struct ITvpShell : public IDispatch {};

class CTvpShell : public IColumnProvider,
                  public IQueryInfo,
                  public IPersistFile,
                  public ITvpShell,
                  public tv::clTvAggregatable {
 public:
  // Makes an object whose life is held by the returned inner IUnknown (one
  // reference). With `outer` the object is aggregated.
  static HRESULT Create(IUnknown* outer, IUnknown** inner);

  // IUnknown (delegating)
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override { return Outer().QueryInterface(riid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return Outer().AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Outer().Release(); }

  // IColumnProvider
  STDMETHODIMP Initialize(LPCSHCOLUMNINIT init) override;
  STDMETHODIMP GetColumnInfo(DWORD index, SHCOLUMNINFO* info) override;
  STDMETHODIMP GetItemData(LPCSHCOLUMNID column, LPCSHCOLUMNDATA data, VARIANT* value) override;

  // IQueryInfo
  STDMETHODIMP GetInfoTip(DWORD flags, PWSTR* tip) override;
  STDMETHODIMP GetInfoFlags(DWORD* flags) override;

  // IPersist / IPersistFile
  STDMETHODIMP GetClassID(CLSID* classId) override;
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP Load(LPCOLESTR fileName, DWORD mode) override;
  STDMETHODIMP Save(LPCOLESTR fileName, BOOL remember) override;
  STDMETHODIMP SaveCompleted(LPCOLESTR fileName) override;
  STDMETHODIMP GetCurFile(LPOLESTR* fileName) override;

  // IDispatch, through the type library
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;

 private:
  explicit CTvpShell(IUnknown* outer) : tv::clTvAggregatable(outer) {}

  void* InterfaceFor(REFIID riid) override;
  std::wstring KeptPath();

  std::mutex pathLock_;  // Load and GetInfoTip may come from different threads
  std::wstring path_;
  tv::clTvTypeInfoDispatch dispatch_{tv::kIidITvpShell};
};
