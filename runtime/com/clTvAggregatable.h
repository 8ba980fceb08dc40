// The IUnknown side of a server object that can be aggregated. The object's
// own (inner) IUnknown answers QueryInterface through InterfaceFor and owns
// the reference count; the object's other interfaces delegate their IUnknown
// calls to Outer(): the outer object when aggregated, the inner IUnknown
// otherwise. The object counts itself in the module for its whole life.
//
// A class derives from it beside its interfaces, answers InterfaceFor for
// every interface but IUnknown, and forwards its delegating IUnknown:
//   STDMETHODIMP QueryInterface(REFIID riid, void** object) override { return Outer().QueryInterface(riid, object); }
//   STDMETHODIMP_(ULONG) AddRef() override { return Outer().AddRef(); }
//   STDMETHODIMP_(ULONG) Release() override { return Outer().Release(); }
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <atomic>

namespace tv {

class clTvAggregatable {
 public:
  clTvAggregatable(const clTvAggregatable&) = delete;
  clTvAggregatable& operator=(const clTvAggregatable&) = delete;

  // The non-delegating IUnknown; a new object holds one reference through it.
  IUnknown* Inner() { return &inner_; }

 protected:
  explicit clTvAggregatable(IUnknown* outer);
  virtual ~clTvAggregatable();

  // The interface pointer for `riid` (never IUnknown), not yet counted; null
  // when the object does not serve it.
  virtual void* InterfaceFor(REFIID riid) = 0;

  IUnknown& Outer() const { return *outer_; }

 private:
  class clInnerUnknown : public IUnknown {
   public:
    explicit clInnerUnknown(clTvAggregatable& owner) : owner_(owner) {}
    virtual ~clInnerUnknown() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

   private:
    clTvAggregatable& owner_;
  };

  clInnerUnknown inner_;
  IUnknown* outer_;  // the outer object, or inner_ when not aggregated
  std::atomic<ULONG> references_{1};
};

}  // namespace tv
