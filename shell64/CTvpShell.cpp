/*
 * Supplies Explorer column values and info tips for files through the helper client. GetColumnInfo
 * enumerates the shared column catalog by index, and GetItemData looks up the requested column by
 * property id, fetches the file's info and formats one value as a BSTR. Load stores the path under
 * pathLock_, and GetInfoTip reads it back through KeptPath, so a tip asked for before Load uses an
 * empty path. IDispatch calls go to dispatch_.
 */
#include "CTvpShell.h"

#include <cwchar>
#include <new>

#include "TvColumnCatalog.h"
#include "TvColumnRecord.h"
#include "TvColumnValue.h"
#include "TvComModule.h"
#include "TvHelperClient.h"
#include "TvRegionalSettings.h"
#include "TvShellGuids.h"
#include "TvShellModule.h"
#include "TvShellSettingsStore.h"

HRESULT CTvpShell::Create(IUnknown* outer, IUnknown** inner) {
  if (!inner) return E_POINTER;
  *inner = nullptr;
  CTvpShell* shell = new (std::nothrow) CTvpShell(outer);
  if (!shell) return E_OUTOFMEMORY;
  *inner = shell->Inner();  // the one reference the object starts with
  return S_OK;
}

// --- IUnknown -----------------------------------------------------------------

void* CTvpShell::InterfaceFor(REFIID riid) {
  if (IsEqualIID(riid, IID_IColumnProvider)) return static_cast<IColumnProvider*>(this);
  if (IsEqualIID(riid, IID_IQueryInfo)) return static_cast<IQueryInfo*>(this);
  // IPersist requests get the IPersistFile pointer.
  if (IsEqualIID(riid, IID_IPersistFile) || IsEqualIID(riid, IID_IPersist)) return static_cast<IPersistFile*>(this);
  if (IsEqualIID(riid, tv::kIidITvpShell) || IsEqualIID(riid, IID_IDispatch)) return static_cast<ITvpShell*>(this);
  return nullptr;
}

// --- IColumnProvider ----------------------------------------------------------

STDMETHODIMP CTvpShell::Initialize(LPCSHCOLUMNINIT) { return S_OK; }

STDMETHODIMP CTvpShell::GetColumnInfo(DWORD index, SHCOLUMNINFO* info) {
  if (!info) return E_POINTER;
  // With columns turned off, every index answers S_FALSE, so no columns are listed.
  if (tv::SettingsStore().Current().noExplorerColumns) return S_FALSE;
  tv::clColumnCatalog& catalog = tv::ColumnCatalog();
  catalog.EnsureBuilt(tv::HelperClient());
  // An index past kMaxColumns or past the catalog's end gives S_FALSE, which ends the enumeration.
  const tv::ColumnDescription* column = index < tv::kMaxColumns ? catalog.At(index) : nullptr;
  if (!column) return S_FALSE;
  tv::FillColumnRecord(*column, *info);
  return S_OK;
}

STDMETHODIMP CTvpShell::GetItemData(LPCSHCOLUMNID column, LPCSHCOLUMNDATA data, VARIANT* value) {
  if (!column || !data || !value) return E_POINTER;
  // One copy of the settings serves every check and the formatting below.
  const tv::ShellSettings settings = tv::SettingsStore().Current();
  // Folders and offline files never get a value.
  if (data->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_OFFLINE)) return S_FALSE;
  if (!IsEqualGUID(column->fmtid, tv::kColumnFormatId) || settings.noExplorerColumns || !data->pwszExt)
    return S_FALSE;
  tv::clColumnCatalog& catalog = tv::ColumnCatalog();
  catalog.EnsureBuilt(tv::HelperClient());
  // Files whose extension the catalog does not know get no value.
  if (!catalog.ExtensionKnown(data->pwszExt)) return S_FALSE;
  const tv::ColumnDescription* described = catalog.FindByPropertyId(column->pid);
  if (!described) return S_FALSE;
  // The shell's path field is a fixed array; never read past it.
  const std::wstring path(data->wszFile, wcsnlen(data->wszFile, MAX_PATH));
  std::shared_ptr<const tv::FileInfo> info = tv::HelperClient().RequestFileInfo(path, settings.loadDecodersInProcess);
  if (!info) return S_FALSE;
  const std::wstring text = tv::ColumnValue(tv::ColumnValueKey(described->title), *info, settings.units,
                                            tv::LoadRegionalSettings());
  // An empty text is answered as no value rather than as an empty string.
  if (text.empty()) return S_FALSE;
  BSTR bstr = SysAllocStringLen(text.data(), UINT(text.size()));
  if (!bstr) return E_OUTOFMEMORY;
  VariantInit(value);
  value->vt = VT_BSTR;
  value->bstrVal = bstr;
  return S_OK;
}

// --- IQueryInfo -----------------------------------------------------------------

std::wstring CTvpShell::KeptPath() {
  // The lock keeps a concurrent Load from changing path_ while it is being copied.
  std::lock_guard<std::mutex> hold(pathLock_);
  return path_;
}

STDMETHODIMP CTvpShell::GetInfoTip(DWORD, PWSTR* tip) {
  if (!tip) return E_POINTER;
  *tip = nullptr;
  const std::wstring text = tv::HelperClient().RequestPopupText(KeptPath());
  // With no text, the tip stays null and E_FAIL is returned.
  if (text.empty()) return E_FAIL;
  IMalloc* allocator = nullptr;
  if (FAILED(SHGetMalloc(&allocator)) || !allocator) return E_FAIL;
  // The size counts the terminator, so a 10-character tip takes 22 bytes.
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  PWSTR copy = static_cast<PWSTR>(allocator->Alloc(bytes));
  // Once returned, the block belongs to the caller; only the allocator interface is released here.
  allocator->Release();
  if (!copy) return E_OUTOFMEMORY;
  wmemcpy(copy, text.c_str(), text.size() + 1);
  *tip = copy;
  return S_OK;
}

STDMETHODIMP CTvpShell::GetInfoFlags(DWORD*) { return E_NOTIMPL; }

// --- IPersistFile -----------------------------------------------------------------

STDMETHODIMP CTvpShell::GetClassID(CLSID*) { return E_NOTIMPL; }
STDMETHODIMP CTvpShell::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP CTvpShell::Load(LPCOLESTR fileName, DWORD) {
  // A null name leaves the previous path in place, and Load reports S_OK either way.
  if (fileName) {
    std::lock_guard<std::mutex> hold(pathLock_);
    path_ = fileName;
  }
  return S_OK;
}

STDMETHODIMP CTvpShell::Save(LPCOLESTR, BOOL) { return E_NOTIMPL; }
STDMETHODIMP CTvpShell::SaveCompleted(LPCOLESTR) { return E_NOTIMPL; }
STDMETHODIMP CTvpShell::GetCurFile(LPOLESTR*) { return E_NOTIMPL; }

// --- IDispatch --------------------------------------------------------------------

STDMETHODIMP CTvpShell::GetTypeInfoCount(UINT* count) { return dispatch_.GetTypeInfoCount(count); }

STDMETHODIMP CTvpShell::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) {
  return dispatch_.GetTypeInfo(index, typeInfo);
}

STDMETHODIMP CTvpShell::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return dispatch_.GetIDsOfNames(riid, names, count, ids);
}

STDMETHODIMP CTvpShell::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
  return dispatch_.Invoke(static_cast<ITvpShell*>(this), id, riid, flags, params, result, exception, argumentError);
}
