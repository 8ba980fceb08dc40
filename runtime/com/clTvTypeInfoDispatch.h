// IDispatch for a dual interface, driven by the type information of that
// interface in the server library's own type library resource. The type
// information is loaded on first use and kept; calls may come from any thread.
// An object holds one and forwards its IDispatch operations to it.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <mutex>

namespace tv {

class clTvTypeInfoDispatch {
 public:
  explicit clTvTypeInfoDispatch(REFIID interfaceId) : interfaceId_(interfaceId) {}
  ~clTvTypeInfoDispatch();
  clTvTypeInfoDispatch(const clTvTypeInfoDispatch&) = delete;
  clTvTypeInfoDispatch& operator=(const clTvTypeInfoDispatch&) = delete;

  HRESULT GetTypeInfoCount(UINT* count);
  HRESULT GetTypeInfo(UINT index, ITypeInfo** typeInfo);
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids);
  // `self` is the object's pointer of the dual interface.
  HRESULT Invoke(IDispatch* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError);

 private:
  // A counted reference to the interface's type information.
  HRESULT Load(ITypeInfo** typeInfo);

  const IID interfaceId_;
  std::mutex lock_;
  ITypeInfo* typeInfo_ = nullptr;
};

}  // namespace tv
