/*
 * Hosts the ID-Tag page as a child dialog inside a resizable modal window. The constructor gives
 * the page a sorted copy of the paths. OnInitialise loads the icons, builds a page record without
 * a title, creates the page from that record and then restores the saved placement. LayOut keeps
 * the page above a bottom strip that holds OK, Cancel and a size grip; the grip is dragged by hand
 * through OnButtonDown, OnMouseMove and OnButtonUp. OK and Cancel both save the placement first,
 * and OK also sends the page an IDOK command so that it writes its edits. OnDestroy frees the page
 * through its release callback.
 */
#include "clIDTagContainer.h"

#include <algorithm>

#include "NScreen.h"
#include "TvFileSystem.h"
#include "TvListFileIo.h"
#include "TvPath.h"
#include "TvPageResources.h"
#include "TvSettings.h"
#include "TvSettingsCatalog.h"
#include "TvString.h"
#include "TvxShellPagesResource.h"
#include "clIDTagPage.h"

namespace {

// Compares the tv::AsciiLower forms of the paths; stable_sort keeps paths whose forms compare
// equal in the order they were given.
std::vector<std::wstring> Sorted(std::vector<std::wstring> files) {
  std::stable_sort(files.begin(), files.end(),
                   [](const std::wstring& a, const std::wstring& b) { return tv::AsciiLower(a) < tv::AsciiLower(b); });
  return files;
}

}  // namespace

clIDTagContainer::clIDTagContainer(const std::vector<std::wstring>& files, HINSTANCE resources,
                                   HMODULE pluginModule)
    : m_resources(resources), m_page(new clIDTagPage(Sorted(files), resources, pluginModule)) {}

clIDTagContainer::~clIDTagContainer() {
  // The page's release callback frees it on destroy; a window never shown leaves it here.
  delete m_page;
}

// A window template set through UseTemplates takes precedence over the resource
// IDD_TV_IDTAG_WINDOW.
INT_PTR clIDTagContainer::Run(HWND owner) {
  if (m_windowTemplate) return RunModal(m_resources, m_windowTemplate, owner);
  return RunModal(m_resources, MAKEINTRESOURCEW(IDD_TV_IDTAG_WINDOW), owner);
}

// Example: {"C:\x\Song.mp3"} gives "Tonvera: Edit ID-Tag 'Song'", two or more files give "Tonvera:
// Edit ID-Tag for Multiple Files", and an empty list gives the bare title.
std::wstring clIDTagContainer::TitleFor(const std::vector<std::wstring>& files) {
  std::wstring title = L"Tonvera: Edit ID-Tag";
  if (files.size() > 1) title += L" for Multiple Files";
  if (files.size() == 1) title += L" '" + tv::PathNameWithoutExtension(tv::PathFileName(files[0])) + L"'";
  return title;
}

void clIDTagContainer::OnInitialise() {
  const HWND window = Handle();
  // Each icon holds an image drawn for 144 dpi too: load the one for the screen.
  HICON big = tv::LoadSizedIcon(m_resources, IDI_TV_TAG_LARGE, NScale(32));
  HICON small = tv::LoadSizedIcon(m_resources, IDI_TV_TAG_SMALL, NScale(16));
  // The grip icon is always 16 pixels, to match the fixed 16-pixel square used by LayOut and
  // InGrip.
  HICON grip = tv::LoadSizedIcon(m_resources, IDI_TV_TAG_GRIP, 16);
  m_bigIcon.CopyFrom(big);
  m_smallIcon.CopyFrom(small);
  m_grip.CopyFrom(grip);
  // The loaded handles are destroyed once the members have taken them through CopyFrom; a null
  // handle from a failed load is skipped.
  for (HICON h : {big, small, grip})
    if (h) DestroyIcon(h);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.Get()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.Get()));
  SendDlgItemMessageW(window, IDC_TV_TAG_GRIP, STM_SETICON, reinterpret_cast<WPARAM>(m_grip.Get()), 0);
  SetWindowTextW(window, TitleFor(m_page->Files()).c_str());

  // A record without a title: the page runs stand-alone.
  m_record = PROPSHEETPAGEW();
  m_record.dwSize = sizeof m_record;
  // lParam carries the page object. PageRelease later deletes it through this same field, and the
  // page's WM_INITDIALOG hook reads dwFlags and pszTitle from this record.
  m_record.lParam = reinterpret_cast<LPARAM>(m_page);
  const LPARAM record = reinterpret_cast<LPARAM>(&m_record);
  m_pageWindow = m_pageTemplate ? CreateDialogIndirectParamW(m_resources, m_pageTemplate, window,
                                                             NWindow::PageDialogProcedure, record)
                                : CreateDialogParamW(m_resources, MAKEINTRESOURCEW(IDD_TV_IDTAG_PAGE), window,
                                                     NWindow::PageDialogProcedure, record);
  if (m_pageWindow) {
    // The page template is a property sheet's: no caption of its own here.
    SetWindowLongPtrW(m_pageWindow, GWL_STYLE,
                      (GetWindowLongPtrW(m_pageWindow, GWL_STYLE) & ~(WS_CAPTION | WS_POPUP)) | WS_CHILD);
    SetWindowPos(m_pageWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowWindow(m_pageWindow, SW_SHOW);
  }

  using namespace tv::setting;
  // SavePlacement stores either TagWasMax alone or the four rectangle values, so a maximised close
  // wins. With nothing stored, the template's size and position stay.
  if (tv::SettingExists(TagWasMax)) {
    ShowWindow(window, SW_MAXIMIZE);
  } else if (tv::SettingExists(TagX)) {
    // The values were stored as DWORD; casting to int restores negative coordinates. Example: a
    // left edge of -100 was written as 0xFFFFFF9C and reads back as -100.
    const int x = static_cast<int>(tv::ReadSetting(TagX));
    const int y = static_cast<int>(tv::ReadSetting(TagY));
    const int w = static_cast<int>(tv::ReadSetting(TagW));
    const int h = static_cast<int>(tv::ReadSetting(TagH));
    MoveWindow(window, x, y, w, h, TRUE);
  }
  // WS_EX_APPWINDOW gives the window a taskbar button; EditIDTagsFromList runs it without an
  // owner.
  SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  ShowWindow(window, IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_SHOW);
  RECT client = {};
  GetClientRect(window, &client);
  // Lays out for the size the window ended up with after the placement was restored.
  LayOut(client.right, client.bottom);
}

// The page gets everything except the bottom 24 dialog units. Example: with DluX(54) = 81 and
// DluX(6) = 9, a 400-pixel client puts OK at x 119 and Cancel at x 209.
void clIDTagContainer::LayOut(int width, int height) {
  const HWND window = Handle();
  if (m_pageWindow)
    MoveWindow(m_pageWindow, 0, 0, width, std::max(0, height - DluY(24)), TRUE);
  HWND grip = GetDlgItem(window, IDC_TV_TAG_GRIP);
  // The grip is hidden while maximised; InGrip also refuses drags then.
  ShowWindow(grip, IsZoomed(window) ? SW_HIDE : SW_SHOW);
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(GetDlgItem(window, IDOK), nullptr, width / 2 - DluX(54), height - DluY(19), 0, 0, flags);
  SetWindowPos(GetDlgItem(window, IDCANCEL), nullptr, width / 2 + DluX(6), height - DluY(19), 0, 0, flags);
  SetWindowPos(grip, nullptr, width - 16, height - 16, 0, 0, flags);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void clIDTagContainer::OnSized(int width, int height, int) { LayOut(width, height); }

void clIDTagContainer::OnShown() {
  if (m_pageWindow) ShowWindow(m_pageWindow, SW_SHOW);
  RECT client = {};
  GetClientRect(Handle(), &client);
  LayOut(client.right, client.bottom);
  SetForegroundWindow(Handle());
}

// All five settings are deleted first, so only one form survives. A minimised window saves
// nothing, and the next open keeps the template's placement.
void clIDTagContainer::SavePlacement() {
  using namespace tv::setting;
  for (const tv::SettingDef* def : {&TagX, &TagY, &TagW, &TagH, &TagWasMax}) tv::DeleteSetting(*def);
  const HWND window = Handle();
  if (IsZoomed(window)) {
    tv::WriteSetting(TagWasMax, 1);
  } else if (!IsIconic(window)) {
    RECT r = {};
    GetWindowRect(window, &r);
    tv::WriteSetting(TagX, static_cast<DWORD>(r.left));
    tv::WriteSetting(TagY, static_cast<DWORD>(r.top));
    tv::WriteSetting(TagW, static_cast<DWORD>(r.right - r.left));
    tv::WriteSetting(TagH, static_cast<DWORD>(r.bottom - r.top));
  }
}

void clIDTagContainer::OnOK() {
  SavePlacement();
  // lParam 0 is what the page's MessageHook checks for before it calls Write. The placement is
  // saved before the write, and the window ends with 1.
  if (m_pageWindow) SendMessageW(m_pageWindow, WM_COMMAND, IDOK, 0);
  EndModal(1);
}

void clIDTagContainer::OnCancel() {
  SavePlacement();
  EndModal(0);
}

// Closing the window takes the Cancel path, so nothing is written.
void clIDTagContainer::OnClose() { OnCancel(); }

// True only inside the bottom-right 16 by 16 client pixels where LayOut puts the grip, and never
// while maximised.
bool clIDTagContainer::InGrip(int x, int y) const {
  if (IsZoomed(Handle())) return false;
  RECT client = {};
  GetClientRect(Handle(), &client);
  return x >= client.right - 16 && y >= client.bottom - 16;
}

void clIDTagContainer::OnButtonDown(int x, int y, UINT message, int) {
  if (message != WM_LBUTTONDOWN || !InGrip(x, y)) return;
  // Screen coordinates are used because the window's size changes during the drag, which would
  // skew client coordinates. The mouse capture keeps moves arriving even outside the window.
  GetCursorPos(&m_last);
  m_dragging = true;
  SetCapture(Handle());
}

void clIDTagContainer::OnMouseMove(int x, int y, int) {
  if (m_dragging) {
    POINT now = {};
    GetCursorPos(&now);
    RECT r = {};
    GetWindowRect(Handle(), &r);
    // Grows the size by the cursor's movement since the last step. Example: moving from (500,400)
    // to (510,395) makes the window 10 pixels wider and 5 pixels shorter.
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left + now.x - m_last.x, r.bottom - r.top + now.y - m_last.y,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_last = now;
  }
  const bool over = m_dragging || InGrip(x, y);
  // The cursor is set only when the over-grip state flips.
  if (over != m_sizeCursor) {
    m_sizeCursor = over;
    SetCursor(LoadCursor(nullptr, over ? IDC_SIZENWSE : IDC_ARROW));
  }
}

void clIDTagContainer::OnButtonUp(int, int, UINT message, int) {
  if (message != WM_LBUTTONUP || !m_dragging) return;
  ReleaseCapture();
  m_dragging = false;
}

void clIDTagContainer::OnDestroy() {
  if (m_pageWindow) DestroyWindow(m_pageWindow);
  m_pageWindow = nullptr;
  // The page window is destroyed before the object is freed. PageRelease deletes the object
  // through m_record.lParam and zeroes that field, and clearing m_page makes the destructor's
  // delete do nothing.
  clIDTagPage::PageRelease(nullptr, PSPCB_RELEASE, &m_record);
  m_page = nullptr;
}

namespace tv {

void EditIDTagsFromList(const std::wstring& listFile, HINSTANCE resources, HMODULE pluginModule) {
  std::vector<std::wstring> paths;
  // The list file is deleted after reading, whatever it held. An empty path list still opens the
  // window.
  ReadListFile(listFile, &paths, /*showErrors=*/true);
  FileDelete(listFile);
  clIDTagContainer window(paths, resources, pluginModule);
  window.Run(nullptr);
}

}  // namespace tv
