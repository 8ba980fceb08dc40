/*
 * Implements IDispatch on top of one interface's type information. Load reads the type library
 * from the server library's own file, keeps the interface's ITypeInfo under a mutex and hands out
 * a counted reference. GetTypeInfo, GetIDsOfNames and Invoke all go through Load, then through the
 * standard DispGetIDsOfNames and DispInvoke helpers. The destructor releases the kept reference.
 */
#include "clTvTypeInfoDispatch.h"

#include <oleauto.h>

#include "TvComModule.h"

namespace tv {

clTvTypeInfoDispatch::~clTvTypeInfoDispatch() {
  if (typeInfo_) typeInfo_->Release();
}

HRESULT clTvTypeInfoDispatch::Load(ITypeInfo** typeInfo) {
  std::lock_guard<std::mutex> hold(lock_);
  // Once a load has stored the type information, later calls reuse it without reading the library
  // again.
  if (!typeInfo_) {
    ITypeLib* library = nullptr;
    // REGKIND_NONE loads the library without registering it.
    HRESULT result = LoadTypeLibEx(ComModulePath().c_str(), REGKIND_NONE, &library);
    if (FAILED(result)) return result;
    result = library->GetTypeInfoOfGuid(interfaceId_, &typeInfo_);
    library->Release();
    if (FAILED(result)) return result;
  }
  // Each caller gets its own reference; the kept pointer holds a separate one until destruction.
  typeInfo_->AddRef();
  *typeInfo = typeInfo_;
  return S_OK;
}

HRESULT clTvTypeInfoDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT clTvTypeInfoDispatch::GetTypeInfo(UINT index, ITypeInfo** typeInfo) {
  if (!typeInfo) return E_POINTER;
  *typeInfo = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return Load(typeInfo);
}

HRESULT clTvTypeInfoDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) {
  // IDispatch callers must pass IID_NULL here; any other value is refused.
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  ITypeInfo* typeInfo = nullptr;
  HRESULT result = Load(&typeInfo);
  if (FAILED(result)) return result;
  result = DispGetIDsOfNames(typeInfo, names, count, ids);
  typeInfo->Release();
  return result;
}

HRESULT clTvTypeInfoDispatch::Invoke(IDispatch* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  ITypeInfo* typeInfo = nullptr;
  HRESULT status = Load(&typeInfo);
  if (FAILED(status)) return status;
  // DispInvoke calls the method through self's table of functions, laid out as the type
  // information describes, so self must be the dual interface's pointer.
  status = DispInvoke(self, typeInfo, id, flags, params, result, exception, argumentError);
  typeInfo->Release();
  return status;
}

}  // namespace tv
