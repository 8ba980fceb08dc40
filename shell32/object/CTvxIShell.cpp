/*
 * Implements the shell object behind the context menu and the property pages. Initialize fills
 * files_ with the selected paths, and InvokeCommand and AddPages later work on that list.
 * QueryContextMenu adds items whose ids are firstId plus the command numbers, so the shell hands
 * those numbers back to InvokeCommand and GetCommandString as offsets; InvokeCommand also accepts
 * verb strings. IDispatch calls go to dispatch_, and InterfaceFor supplies the pointers for the
 * aggregatable IUnknown.
 */
#include "CTvxIShell.h"

#include <cstddef>
#include <new>

#include "TvComModule.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "TvShellMenu.h"
#include "TvxShellGuids.h"
#include "TvxShellLaunch.h"
#include "TvxShellPages.h"

// The shell's invoke record as both builds read it (the verb field decides the command).
static_assert(sizeof(CMINVOKECOMMANDINFO) == (sizeof(void*) == 8 ? 56 : 36), "invoke record layout");
// Both checks fail the build when the size of CMINVOKECOMMANDINFO or the offset of lpVerb differs
// from the values for 32- or 64-bit pointers.
static_assert(offsetof(CMINVOKECOMMANDINFO, lpVerb) == (sizeof(void*) == 8 ? 16 : 12), "invoke record verb field");

HRESULT CTvxIShell::Create(IUnknown* outer, IUnknown** inner) {
  if (!inner) return E_POINTER;
  *inner = nullptr;
  CTvxIShell* shell = new (std::nothrow) CTvxIShell(outer);
  // On failure *inner stays null.
  if (!shell) return E_OUTOFMEMORY;
  *inner = shell->Inner();  // the one reference the object starts with
  return S_OK;
}

// --- IUnknown -----------------------------------------------------------------

void* CTvxIShell::InterfaceFor(REFIID riid) {
  // IDispatch is served by the ITvxIShell base; any other unknown interface gives null.
  if (IsEqualIID(riid, tv::kIidITvxIShell) || IsEqualIID(riid, IID_IDispatch)) return static_cast<ITvxIShell*>(this);
  if (IsEqualIID(riid, IID_IShellExtInit)) return static_cast<IShellExtInit*>(this);
  if (IsEqualIID(riid, IID_IContextMenu)) return static_cast<IContextMenu*>(this);
  if (IsEqualIID(riid, IID_IShellPropSheetExt)) return static_cast<IShellPropSheetExt*>(this);
  return nullptr;
}

// --- IDispatch --------------------------------------------------------------------

STDMETHODIMP CTvxIShell::GetTypeInfoCount(UINT* count) { return dispatch_.GetTypeInfoCount(count); }

STDMETHODIMP CTvxIShell::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) {
  return dispatch_.GetTypeInfo(index, typeInfo);
}

STDMETHODIMP CTvxIShell::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return dispatch_.GetIDsOfNames(riid, names, count, ids);
}

STDMETHODIMP CTvxIShell::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO* exception, UINT* argumentError) {
  return dispatch_.Invoke(static_cast<ITvxIShell*>(this), id, riid, flags, params, result, exception,
                          argumentError);
}

// --- IShellExtInit ----------------------------------------------------------------

STDMETHODIMP CTvxIShell::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
  // Clearing first means a failed call leaves no selection rather than the previous one.
  files_.clear();
  if (!data) return E_INVALIDARG;
  FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  if (FAILED(data->GetData(&format, &medium))) return E_INVALIDARG;
  HDROP drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
  if (!drop) {
    ReleaseStgMedium(&medium);
    return E_INVALIDARG;
  }
  // Index 0xFFFFFFFF asks for the number of files.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    // The length excludes the terminator, so the buffer gets one more character and is then cut
    // back to the count copied.
    std::wstring path(length + 1, L'\0');
    const UINT got = DragQueryFileW(drop, i, &path[0], length + 1);
    path.resize(got);
    files_.push_back(path);
  }
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return S_OK;
}

// --- IContextMenu -------------------------------------------------------------------

namespace {

// Inserts the command's item by position with `bitmap` for the normal state
// (none when it is null).
void InsertCommandItem(HMENU menu, UINT position, UINT id, const tv::ShellMenuCommand& command, HBITMAP bitmap) {
  InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING, id, command.menuText);
  if (bitmap) SetMenuItemBitmaps(menu, position, MF_BYPOSITION, bitmap, nullptr);
}

bool VerbRequest(UINT type) { return type == GCS_VERBA || type == GCS_VERBW; }
bool TextRequest(UINT type) {
  return type == GCS_VERBA || type == GCS_HELPTEXTA || type == GCS_VERBW || type == GCS_HELPTEXTW;
}

}  // namespace

// A failed load leaves the slot empty, so the next call tries again.
HBITMAP CTvxIShell::MenuBitmap(tv::ShellCommand command) {
  NBitmap& bitmap = menuBitmaps_[command];
  if (!bitmap) {
    const unsigned id = tv::ShellCommandAt(command)->bitmapId;
    bitmap.Reset(static_cast<HBITMAP>(
        LoadImageW(tv::ComModule(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  }
  return bitmap.Get();
}

STDMETHODIMP CTvxIShell::QueryContextMenu(HMENU menu, UINT index, UINT firstId, UINT, UINT flags) {
  // A default-only request adds nothing and reports a code of 0.
  if (flags & CMF_DEFAULTONLY) return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
  InsertCommandItem(menu, index, firstId + tv::kCommandConvert, *tv::ShellCommandAt(tv::kCommandConvert),
                    MenuBitmap(tv::kCommandConvert));
  // With the TvxNoEditTag setting on, only the Convert item is added and the code reports 1.
  if (tv::ReadSetting(tv::setting::TvxNoEditTag) != 0) return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);
  InsertCommandItem(menu, index + 1, firstId + tv::kCommandEditTags, *tv::ShellCommandAt(tv::kCommandEditTags),
                    MenuBitmap(tv::kCommandEditTags));
  return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 2);
}

STDMETHODIMP CTvxIShell::InvokeCommand(CMINVOKECOMMANDINFO* invoke) {
  if (!invoke) return E_INVALIDARG;
  int command = -1;
  const UINT_PTR verb = reinterpret_cast<UINT_PTR>(invoke->lpVerb);
  // Values below 0x10000 are command offsets, accepted only when ShellCommandAt knows them. Any
  // other value points to an ANSI verb string.
  if (verb < 0x10000) {
    command = tv::ShellCommandAt(UINT(verb)) ? int(verb) : -1;
  } else {
    // The length includes the terminator, which is converted along with the text and then dropped.
    const int length = MultiByteToWideChar(CP_ACP, 0, invoke->lpVerb, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, invoke->lpVerb, -1, &wide[0], length);
    if (!wide.empty()) wide.pop_back();  // the terminator
    command = tv::ShellCommandForVerb(wide);
  }
  // An unknown offset or verb starts nothing.
  if (command < 0) return E_INVALIDARG;
  tv::LaunchForSelection(tv::ShellCommand(command), files_, tv::ComModule());  // failures are shown to the user
  return S_OK;
}

STDMETHODIMP CTvxIShell::GetCommandString(UINT_PTR id, UINT type, UINT*, CHAR* buffer, UINT size) {
  if (id >= tv::kShellCommandCount) return E_INVALIDARG;
  if (!TextRequest(type)) return S_OK;  // the validate requests: the command exists
  if (size == 0 || !buffer) return E_INVALIDARG;  // no room even for the terminator
  const std::wstring text = tv::CutToBuffer(tv::ShellCommandText(UINT(id), VerbRequest(type)), size);
  if (type == GCS_VERBW || type == GCS_HELPTEXTW) {
    wchar_t* wide = reinterpret_cast<wchar_t*>(buffer);
    text.copy(wide, text.size());
    wide[text.size()] = L'\0';
  } else {
    // The texts are ASCII: one byte each.
    const int written = WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size()), buffer, int(size - 1),
                                            nullptr, nullptr);
    buffer[written > 0 ? written : 0] = '\0';
  }
  return S_OK;
}

// --- IShellPropSheetExt -------------------------------------------------------------

STDMETHODIMP CTvxIShell::AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM parameter) {
  // S_OK is returned however many pages the shell accepted.
  tv::AddSelectionPages(files_, tv::ComModule(), addPage, parameter);
  return S_OK;
}

STDMETHODIMP CTvxIShell::ReplacePage(EXPPS, LPFNSVADDPROPSHEETPAGE, LPARAM) { return E_NOTIMPL; }
