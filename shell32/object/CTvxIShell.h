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

#include <string>
#include <vector>

#include "NGdi.h"
#include "TvShellMenu.h"
#include "TvxShellGuids.h"
#include "clTvAggregatable.h"
#include "clTvTypeInfoDispatch.h"

// The type library's dual interface; it has no methods of its own.
struct ITvxIShell : public IDispatch {};

class CTvxIShell : public ITvxIShell,
                   public IShellExtInit,
                   public IContextMenu,
                   public IShellPropSheetExt,
                   public tv::clTvAggregatable {
 public:
  // Makes an object whose life is held by the returned inner IUnknown (one
  // reference). With `outer` the object is aggregated.
  static HRESULT Create(IUnknown* outer, IUnknown** inner);

  // IUnknown (delegating)
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override { return Outer().QueryInterface(riid, object); }
  STDMETHODIMP_(ULONG) AddRef() override { return Outer().AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Outer().Release(); }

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
  explicit CTvxIShell(IUnknown* outer) : tv::clTvAggregatable(outer) {}

  void* InterfaceFor(REFIID riid) override;
  // The command's menu bitmap, loaded on first use; null when it cannot be loaded.
  HBITMAP MenuBitmap(tv::ShellCommand command);

  std::vector<std::wstring> files_;  // the selection, in the shell's order
  // A menu does not free its items' bitmaps, and the shell may ask for the
  // menu many times: the object keeps one of each for its whole life.
  NBitmap menuBitmaps_[tv::kShellCommandCount];
  tv::clTvTypeInfoDispatch dispatch_{tv::kIidITvxIShell};
};
