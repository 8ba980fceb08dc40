// The shell object of TvxShell: extension initialiser (the selected files),
// context-menu handler ("Convert To", "Edit ID-Tag") and property-sheet
// handler (the file pages), with the type library's dual interface
// ITvxIShell. It can be aggregated: created with an outer object, its
// interfaces delegate their IUnknown calls to it, and only the object's own
// inner IUnknown manages its life.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <oaidl.h>
#include <shlobj.h>

#include <atomic>
#include <string>
#include <vector>

// The type library's dual interface; it has no methods of its own.
struct ITvxIShell : public IDispatch {};

class CTvxIShell : public ITvxIShell, public IShellExtInit, public IContextMenu, public IShellPropSheetExt {
 public:
  // Makes an object whose life is held by the returned inner IUnknown (one
  // reference). With `outer` the object is aggregated.
  static HRESULT Create(IUnknown* outer, IUnknown** inner);

  // IUnknown (delegating)
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IDispatch, through the type library
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;

  // IShellExtInit
  STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY key) override;

  // IContextMenu
  STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstId, UINT lastId, UINT flags) override;
  STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* invoke) override;
  STDMETHODIMP GetCommandString(UINT_PTR id, UINT type, UINT* reserved, CHAR* buffer, UINT size) override;

  // IShellPropSheetExt
  STDMETHODIMP AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM parameter) override;
  STDMETHODIMP ReplacePage(EXPPS pageId, LPFNSVADDPROPSHEETPAGE replaceWith, LPARAM parameter) override;

 private:
  // The object's own IUnknown: answers for the object itself and counts its references.
  class clInnerUnknown : public IUnknown {
   public:
    explicit clInnerUnknown(CTvxIShell& owner) : owner_(owner) {}
    virtual ~clInnerUnknown() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

   private:
    CTvxIShell& owner_;
  };

  explicit CTvxIShell(IUnknown* outer);
  virtual ~CTvxIShell();
  CTvxIShell(const CTvxIShell&) = delete;
  CTvxIShell& operator=(const CTvxIShell&) = delete;

  void* InterfaceFor(REFIID riid);
  HRESULT LoadTypeInfo(ITypeInfo** typeInfo);

  clInnerUnknown inner_;
  IUnknown* outer_;  // the outer object, or inner_ when not aggregated
  std::atomic<ULONG> references_{1};
  std::vector<std::wstring> files_;  // the selection, in the shell's order
  ITypeInfo* typeInfo_ = nullptr;    // apartment-threaded: one thread only
};
