/*
 * Implements the inner, non-delegating IUnknown of an aggregatable object. It answers queries
 * through the owner's InterfaceFor and deletes the owner when the shared count reaches zero.
 */
#include "clTvAggregatable.h"

#include "TvComModule.h"

namespace tv {

// outer_ falls back to inner_, so Outer() always has an object to delegate to.
clTvAggregatable::clTvAggregatable(IUnknown* outer) : inner_(*this), outer_(outer ? outer : &inner_) {
  ObjectCreated();
}

clTvAggregatable::~clTvAggregatable() { ObjectDestroyed(); }

STDMETHODIMP clTvAggregatable::clInnerUnknown::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = IsEqualIID(riid, IID_IUnknown) ? static_cast<IUnknown*>(this) : owner_.InterfaceFor(riid);
  if (!*object) return E_NOINTERFACE;
  static_cast<IUnknown*>(*object)->AddRef();  // through the outer object for every interface but this one
  return S_OK;
}

STDMETHODIMP_(ULONG) clTvAggregatable::clInnerUnknown::AddRef() { return ++owner_.references_; }

STDMETHODIMP_(ULONG) clTvAggregatable::clInnerUnknown::Release() {
  const ULONG left = --owner_.references_;
  // The base destructor is virtual, so deleting the owner runs the derived class's destructor too.
  if (left == 0) delete &owner_;
  return left;
}

}  // namespace tv
