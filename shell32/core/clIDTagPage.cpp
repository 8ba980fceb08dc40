/*
 * Edits the tags of a set of files. A worker thread reads each file's tags into m_edits, and a 250
 * ms timer notices when the worker has stopped, then builds the value list and enables the
 * buttons. The list shows either the combined record or, in single view, the record of the file at
 * m_current. Every navigation first commits the visible rows back under the current key and then
 * rebuilds the list. Edits mark the sheet as changed. PSN_APPLY, or an IDOK command without a
 * control, calls Write, which commits and writes all edits. Removing a row from inside the list's
 * own edit is deferred through a posted private message.
 */
#include "clIDTagPage.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>

#include "NFonts.h"
#include "NScreen.h"
#include "TvAddAlbumArt.h"
#include "TvAlbumArt.h"
#include "TvGenreFile.h"
#include "TvNumberFormat.h"
#include "TvPageResources.h"
#include "TvString.h"
#include "TvTagFileAccess.h"
#include "TvTagNames.h"
#include "TvTagWrite.h"
#include "TvxShellPagesResource.h"
#include "frmViewIDTag.h"

namespace {

constexpr int kPollMs = 250;
constexpr int kPollTimer = 1;
// The initial vertical position passed to CreatePageButton; Layout later moves every button to
// client.bottom - NScale(20).
constexpr int kButtonY = 238;
// Control ids are kFirstButtonId plus the table index, 0xC200 to 0xC207.
constexpr int kFirstButtonId = 0xC200;
constexpr int kRowHeight = 20;
// Posted by RowFinished and handled in MessageHook once the list's edit has returned.
constexpr UINT kRowFinishedMessage = WM_APP + 0x41;

constexpr int kFrames = NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame;

// The order must match the constructor's m_buttons list, because OnInitialise pairs m_buttons[i]
// with kButtons[i]. Only Edit Single gets a checked frame, since Refresh sets its checked state.
const tv::PageButtonSpec kButtons[clIDTagPage::kButtonCount] = {
    {7, IDB_TV_FIRST, L"First", L"", kFrames},
    {19, IDB_TV_PREVIOUS, L"Previous", L"", kFrames},
    {31, IDB_TV_EDIT_SINGLE, L"Edit Single", L"Edit Single / Multiple ID-Tags", kFrames | NButton::nbsCheckedFrame},
    {72, IDB_TV_NEXT, L"Next", L"", kFrames},
    {84, IDB_TV_LAST, L"Last", L"", kFrames},
    {98, IDB_TV_ADD, L"Add", L"Add New Tag Element", kFrames},
    {136, IDB_TV_REMOVE, L"Remove", L"Remove Selected Tag Element", kFrames},
    {175, IDB_TV_CLEAR, L"Clear", L"Clear all ID-Tags", kFrames},
};

// Pages constructed minus pages destroyed; LiveCount reads it.
std::atomic<long> g_livePages{0};

}  // namespace

class clIDTagPage::_cmdSkipFirst : public PageButton {
 public:
  explicit _cmdSkipFirst(clIDTagPage& page) : PageButton(page, &clIDTagPage::GoFirst) {}
};
class clIDTagPage::_cmdSkipPrev : public PageButton {
 public:
  explicit _cmdSkipPrev(clIDTagPage& page) : PageButton(page, &clIDTagPage::GoPrevious) {}
};
class clIDTagPage::_cmdViewSingle : public PageButton {
 public:
  explicit _cmdViewSingle(clIDTagPage& page) : PageButton(page, &clIDTagPage::ToggleSingle) {}
};
class clIDTagPage::_cmdSkipNext : public PageButton {
 public:
  explicit _cmdSkipNext(clIDTagPage& page) : PageButton(page, &clIDTagPage::GoNext) {}
};
class clIDTagPage::_cmdSkipLast : public PageButton {
 public:
  explicit _cmdSkipLast(clIDTagPage& page) : PageButton(page, &clIDTagPage::GoLast) {}
};
class clIDTagPage::_cmdAdd : public PageButton {
 public:
  explicit _cmdAdd(clIDTagPage& page) : PageButton(page, &clIDTagPage::AddElement) {}
};
class clIDTagPage::_cmdRemove : public PageButton {
 public:
  explicit _cmdRemove(clIDTagPage& page) : PageButton(page, &clIDTagPage::RemoveElement) {}
};
class clIDTagPage::_cmdClear : public PageButton {
 public:
  explicit _cmdClear(clIDTagPage& page) : PageButton(page, &clIDTagPage::ClearAll) {}
};

clIDTagPage::clIDTagPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule)
    : m_files(std::move(files)), m_resources(resources), m_pluginModule(pluginModule), m_list(*this) {
  ++g_livePages;
  // The button objects live as long as the page object. OnDestroy only destroys their windows, and
  // the destructor deletes them.
  m_buttons = {new _cmdSkipFirst(*this), new _cmdSkipPrev(*this), new _cmdViewSingle(*this),
               new _cmdSkipNext(*this),  new _cmdSkipLast(*this), new _cmdAdd(*this),
               new _cmdRemove(*this),    new _cmdClear(*this)};
}

clIDTagPage::~clIDTagPage() {
  // The worker is stopped first because ReadAll reads m_files and fills m_edits.
  m_worker.Stop(true);
  m_group.Stop();
  m_list.Clear();
  for (PageButton* button : m_buttons) delete button;
  --g_livePages;
}

long clIDTagPage::LiveCount() { return g_livePages; }

NButton& clIDTagPage::Button(int index) { return *m_buttons.at(index); }

// A page with exactly one file is always in single view, even without the toggle.
bool clIDTagPage::IsSingleView() const { return m_singlePushed || m_files.size() == 1; }

std::wstring clIDTagPage::CurrentKey() const {
  // An out-of-range m_current, for example after OnDestroy has cleared m_files, falls back to the
  // combined key.
  if (IsSingleView() && m_current >= 0 && m_current < static_cast<int>(m_files.size())) return m_files[m_current];
  return tv::kCombinedKey;
}

DWORD clIDTagPage::Worker(HANDLE stopEvent, void* self) {
  static_cast<clIDTagPage*>(self)->ReadAll(stopEvent);
  return 0;
}

// Runs on the worker thread. The stop event is checked before each file, so a stop takes effect
// between files and leaves m_edits holding only the files read so far.
void clIDTagPage::ReadAll(HANDLE stopEvent) {
  m_edits.Reset();
  clTvCodecHandler handler;
  clTvDecoder decoder;
  for (const std::wstring& path : m_files) {
    if (stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) return;
    clTagList tags;
    tv::ReadFileTags(path, handler, decoder, m_pluginModule, tags);
    m_edits.AddFile(path, std::move(tags));
  }
}

void clIDTagPage::OnInitialise() {
  m_current = 0;
  const HWND page = Handle();
  for (int i = 0; i < kButtonCount; ++i)
    tv::CreatePageButton(*m_buttons[i], m_group, page, m_resources, kFirstButtonId + i, kButtonY, kButtons[i]);
  m_group.Start(page);
  // Starts reading only when no worker is running and nothing has been read yet, so the files are
  // not read a second time.
  if (!m_worker.IsRunning() && m_edits.Records().empty()) {
    tv::StartReadingThread(m_worker, Worker, this);
  }
  AddTimer(0, kPollMs);
}

void clIDTagPage::OnDestroy() {
  m_worker.Stop(true);
  StopAllTimers();
  m_group.Stop();
  for (PageButton* button : m_buttons) button->Destroy();
  m_list.Clear();
  m_edits.Records().clear();
  m_files.clear();
}

UINT CALLBACK clIDTagPage::PageRelease(HWND, UINT message, LPPROPSHEETPAGEW page) {
  if (message == PSPCB_RELEASE && page) {
    // Zeroing lParam makes a second release call delete a null pointer, which does nothing. The
    // callback always returns 1.
    delete reinterpret_cast<clIDTagPage*>(page->lParam);
    page->lParam = 0;
  }
  return 1;
}

void clIDTagPage::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  // Only the "<reading files>" placeholder is painted while the worker runs. The font is created
  // once, on the first paint that needs it.
  if (!m_done) {
    if (!m_readingFont) m_readingFont.Reset(NCreateTextFont(L"", NScale(25), false, /*italic=*/true));
    NSelect font(dc, m_readingFont.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT client = {};
    GetClientRect(Handle(), &client);
    const std::wstring text = L"<reading files>";
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // Centred horizontally, 100 dialog units from the top.
    TextOutW(dc, (client.right - size.cx) / 2, DluY(100), text.c_str(), static_cast<int>(text.size()));
  }
  EndPaint(Handle(), &paint);
}

void clIDTagPage::OnTimer(unsigned, std::intptr_t) {
  // Runs its body once: only after the worker has stopped, and m_done then blocks any later tick.
  if (m_done || m_worker.IsRunning()) return;
  InvalidateRect(Handle(), nullptr, TRUE);
  m_done = true;
  RECT client = {};
  GetClientRect(Handle(), &client);
  // Example: a 600-pixel client at 96 dpi (NScale(500) = 500) gets 150-pixel names, and a narrower
  // one gets 80.
  const int nameWidth = client.right > NScale(500) ? 150 : 80;
  m_list.Create(false, Handle(), kRowHeight, 7, 6, 220, 230, 4, nameWidth);
  m_buttons[kAdd]->Enable(true);
  m_buttons[kClear]->Enable(true);
  Refresh();
  Layout();
}

void clIDTagPage::OnSized(int, int, int) { Layout(); }

void clIDTagPage::Layout() {
  RECT client = {};
  GetClientRect(Handle(), &client);
  if (m_list.Window()) {
    // Insets the list by 7 dialog units on each side and 6 from the top.
    const int width = std::max(0, static_cast<int>(client.right - DluX(14)));
    // 23 and 20 pixels at 96 dpi: the buttons' strip grows with the resolution like the buttons do.
    const int height = std::max(0, static_cast<int>(client.bottom - DluY(6) - NScale(23)));
    MoveWindow(m_list.Window(), DluX(7), DluY(6), width, height, TRUE);
  }
  for (PageButton* button : m_buttons) {
    if (!button->Handle()) continue;
    RECT r = {};
    GetWindowRect(button->Handle(), &r);
    // Converts the button's screen rectangle to page coordinates, so only the vertical position
    // changes.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(button->Handle(), nullptr, r.left, client.bottom - NScale(20), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

std::vector<tv::TagRow> clIDTagPage::Rows() const {
  std::vector<tv::TagRow> rows;
  // Reads the list back into rows; ShowRows stored each row's kind in the user field.
  for (int i = 0; i < m_list.RowCount(); ++i) {
    const NValueRow* row = m_list.Row(i);
    tv::TagRow r;
    r.kind = static_cast<int>(row->user);
    r.name = row->name;
    r.value = row->value;
    r.button = row->buttonText;
    rows.push_back(r);
  }
  return rows;
}

std::vector<std::wstring> clIDTagPage::YearEntries() const {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  std::vector<std::wstring> years;
  // If the clock reads year Y, the list holds Y − 1919 entries, newest first.
  for (int year = now.wYear; year >= 1920; --year) years.push_back(tv::IntToText(year));
  return years;
}

void clIDTagPage::ShowRows(const std::vector<tv::TagRow>& rows, int select) {
  if (!m_list.Window()) return;
  m_list.RemoveAllRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const tv::TagRow& from = rows[i];
    NValueRow row;
    row.name = from.name;
    row.value = from.value;
    row.user = from.kind;
    row.buttonText = from.button;
    switch (from.kind) {
      case tv::kTagRowValue:
        row.kind = nrkText;
        if (tv::EqualsNoCase(from.name, L"track")) {
          row.kind = nrkEditDrop;
          // Track numbers offered are 1 to 99.
          for (int n = 1; n <= 99; ++n) row.entries.push_back(tv::IntToText(n));
        } else if (tv::EqualsNoCase(from.name, L"year")) {
          row.kind = nrkEditDrop;
          row.entries = YearEntries();
        } else if (tv::EqualsNoCase(from.name, L"genre")) {
          row.kind = nrkEditDrop;
          // Genres are loaded and sorted once and then cached; Write clears the cache after it
          // appends a genre.
          if (m_genres.empty()) m_genres = tv::SortedGenres(tv::LoadGenreFile());
          row.entries = m_genres;
        }
        row.onChange = [this](NValueList& list) { ValueChanged(list.CurrentRow()); };
        break;
      case tv::kTagRowPicture:
        row.kind = nrkPlain;
        row.onButton = [this](NValueList& list) { ViewPicture(list.CurrentRow()); };
        break;
      default:
        // For any kind other than value or picture, the first row becomes the title, the album-art
        // heading row becomes a heading, and other rows become plain rows.
        if (i == 0) {
          row.kind = nrkTitle;
        } else if (from.name == tv::kAlbumArtHeading) {
          row.kind = nrkHeading;
        } else {
          row.kind = nrkPlain;
          if (from.button == tv::kAddAlbumArtButton) row.onButton = [this](NValueList&) { AddPicture(); };
        }
        break;
    }
    m_list.AddRow(row);
  }
  // A select of -1 leaves no row selected. Selection then updates the Remove button for the new
  // rows.
  if (select >= 0 && select < m_list.RowCount()) m_list.SelectRow(select);
  Selection();
}

void clIDTagPage::BuildList() {
  const std::wstring key = CurrentKey();
  const bool single = key != tv::kCombinedKey;
  ShowRows(tv::BuildTagRows(m_edits.Record(key).tags, single, key, m_current, static_cast<int>(m_files.size())), -1);
}

// Example with 3 files in single view: at index 2 First and Previous are enabled, and Next and
// Last are disabled. With fewer than 2 files all four, and Edit Single, are disabled.
void clIDTagPage::Refresh() {
  BuildList();
  const int count = static_cast<int>(m_files.size());
  const bool several = count >= 2;
  m_buttons[kEditSingle]->Enable(several);
  m_buttons[kEditSingle]->SetChecked(m_singlePushed);
  const bool navigate = several && m_singlePushed;
  m_buttons[kFirst]->Enable(navigate && m_current != 0);
  m_buttons[kPrevious]->Enable(navigate && m_current != 0);
  m_buttons[kNext]->Enable(navigate && m_current != count - 1);
  m_buttons[kLast]->Enable(navigate && m_current != count - 1);
}

// Must run before m_current or m_singlePushed changes; otherwise the visible rows would be stored
// under the other key. It does nothing until the list exists.
void clIDTagPage::Commit() {
  if (!m_done || !m_list.Window()) return;
  m_list.CommitEdit();
  m_edits.Commit(Rows(), CurrentKey());
}

void clIDTagPage::MarkChanged() {
  if (HWND owner = GetParent(Handle())) SendMessageW(owner, PSM_CHANGED, reinterpret_cast<WPARAM>(Handle()), 0);
}

void clIDTagPage::Selection() {
  std::vector<tv::TagRow> rows = Rows();
  // Blanks the names of notice rows when tv::NoticeToBlank says so.
  if (tv::NoticeToBlank(rows)) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[i].kind == tv::kTagRowNotice && !rows[i].name.empty()) m_list.SetRowName(i, L"");
  }
  m_buttons[kRemove]->Enable(tv::RowRemovable(rows, m_list.CurrentRow()));
}

void clIDTagPage::RowFinished(int row) {
  // After the list has finished its own edit: deleting rows inside it is not safe.
  PostMessageW(Handle(), kRowFinishedMessage, static_cast<WPARAM>(row), 0);
}

void clIDTagPage::ValueChanged(int row) {
  const NValueRow* r = m_list.Row(row);
  if (!r) return;
  // The sheet is marked changed only when tv::TagValueChanged reports a change.
  if (tv::TagValueChanged(m_edits.Record(CurrentKey()), r->name, r->value)) MarkChanged();
}

void clIDTagPage::GoFirst() {
  Commit();
  m_current = 0;
  Refresh();
}

void clIDTagPage::GoPrevious() {
  Commit();
  // Stays at 0 at the start; GoNext likewise stays at the last index.
  if (m_current > 0) --m_current;
  Refresh();
}

void clIDTagPage::ToggleSingle() {
  Commit();
  m_singlePushed = !m_singlePushed;
  Refresh();
}

void clIDTagPage::GoNext() {
  Commit();
  if (m_current + 1 < static_cast<int>(m_files.size())) ++m_current;
  Refresh();
}

void clIDTagPage::GoLast() {
  Commit();
  // An empty file list gives 0.
  m_current = m_files.empty() ? 0 : static_cast<int>(m_files.size()) - 1;
  Refresh();
}

void clIDTagPage::AddElement() {
  if (!m_list.Window()) return;
  m_list.CommitEdit();
  std::vector<tv::TagRow> rows = Rows();
  // Inserts an empty row, selects it and opens its name editor with the fixed name list. The names
  // vector is built once, on the first call.
  const int at = tv::AddEditRow(rows);
  ShowRows(rows, at);
  static const std::vector<std::wstring> names(tv::kNewRowNames, tv::kNewRowNames + tv::kNewRowNameCount);
  m_list.EditName(&names, true);
}

void clIDTagPage::RemoveElement() {
  if (!m_list.Window()) return;
  m_list.CommitEdit();
  std::vector<tv::TagRow> rows = Rows();
  const int select = m_edits.RemoveRow(rows, m_list.CurrentRow(), CurrentKey());
  // If no selection came back and the current row cannot be removed, nothing was removed: the list
  // is left as it is and the sheet is not marked.
  if (select < 0 && !tv::RowRemovable(Rows(), m_list.CurrentRow())) return;
  ShowRows(rows, select);
  MarkChanged();
}

void clIDTagPage::ClearAll() {
  if (!m_list.Window()) return;
  m_list.CommitEdit();
  std::vector<tv::TagRow> rows = Rows();
  // The list is rebuilt from the record only when tv::ClearAll-style clearing reports a change.
  if (m_edits.ClearAll(rows, CurrentKey())) {
    MarkChanged();
    BuildList();
  }
}

void clIDTagPage::ViewPicture(int row) {
  const NValueRow* r = m_list.Row(row);
  if (!r) return;
  // Takes the picture number from the row name; a number below 1 opens nothing.
  const int number = tv::PictureRowNumber(r->name);
  if (number > 0) frmViewIDTag::View(Handle(), m_edits.Record(CurrentKey()).tags, number);
}

void clIDTagPage::AddPicture() {
  // Pictures are added only in single view.
  if (!IsSingleView()) return;
  m_list.CommitEdit();
  std::vector<tv::TagRow> rows = Rows();
  std::vector<std::wstring> names;
  for (const tv::TagRow& row : rows) names.push_back(row.name);
  tv::AddedPicture added;
  if (!tv::AddAlbumArt(Handle(), m_resources, m_edits.Record(CurrentKey()).tags, names, added)) return;
  int at = static_cast<int>(rows.size());
  // The new "Art N" row goes before the last row carrying the add-album-art button, or at the end
  // if there is no such row, and it is selected.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].button == tv::kAddAlbumArtButton) at = static_cast<int>(i);
  tv::TagRow picture;
  picture.kind = tv::kTagRowPicture;
  picture.name = L"Art " + tv::IntToText(added.number);
  picture.value = added.description;
  picture.button = tv::kViewButton;
  rows.insert(rows.begin() + at, picture);
  ShowRows(rows, at);
}

void clIDTagPage::Write() {
  // Does nothing before reading has finished.
  if (!m_done) return;
  Commit();
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  tv::clDecoderTagFiles files(m_pluginModule);
  const std::wstring failures = tv::WriteTagEdits(m_edits, files);
  // Holds the last failure message, and an empty string after a write without failures.
  m_lastFailure = failures.empty() ? std::wstring() : tv::WriteFailureMessage(failures);
  if (!failures.empty())
    MessageBoxW(Handle(), m_lastFailure.c_str(), L"Tonvera", MB_OK | MB_ICONERROR | MB_TOPMOST);
  for (const tv::TagRow& row : Rows())
    if (row.kind == tv::kTagRowValue && tv::EqualsNoCase(row.name, L"genre") && !row.value.empty()) {
      tv::AppendGenre(row.value);
      m_genres.clear();
    }
  // Restores the previous cursor, or the arrow if there was none.
  SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
}

LRESULT clIDTagPage::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_INITDIALOG) {
    // A property sheet's page record carries a title; the stand-alone window's does not.
    // A dialog made straight from the template passes the object itself: no record.
    const auto* record = lParam == reinterpret_cast<LPARAM>(this) ? nullptr
                                                                  : reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    m_standAlone = !record || !(record->dwFlags & PSP_USETITLE) || !record->pszTitle;
    return 0;
  }
  // The button group sees each message first, then the value list, and only then the page's own
  // cases.
  LRESULT result = m_group.MessageFilter(window, message, wParam, lParam, handled);
  if (handled) return result;
  if (m_list.Window()) {
    result = m_list.MessageFilter(message, wParam, lParam, handled);
    if (handled) return result;
  }
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      handled = true;
      // Uses the button-face colour in the stand-alone window and the window colour inside a
      // property sheet.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(m_standAlone ? COLOR_BTNFACE : COLOR_WINDOW));
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) break;
      // The dialog dispatch stores the returned value as the message result.
      if (header->code == PSN_APPLY) {
        Write();
        handled = true;
        return PSNRET_NOERROR;
      }
      if (header->code == PSN_KILLACTIVE) {  // the page may be left
        handled = true;
        return FALSE;
      }
      break;
    }
    case WM_COMMAND:
      // lParam 0 means no control sent it; the container's OnOK sends it this way to write the
      // edits.
      if (LOWORD(wParam) == IDOK && lParam == 0) {
        Write();
        handled = true;
        return 0;
      }
      break;
    case kRowFinishedMessage: {
      handled = true;
      const int row = static_cast<int>(wParam);
      const NValueRow* r = m_list.Row(row);
      if (!r) return TRUE;
      // A row whose name is still unset after the edit is removed. Example: with 5 rows, removing
      // row 4 leaves 4 rows and selects row 3. Otherwise the sheet is marked as changed.
      if (tv::RowNameUnset(r->name)) {
        std::vector<tv::TagRow> rows = Rows();
        rows.erase(rows.begin() + row);
        ShowRows(rows, std::min(row, static_cast<int>(rows.size()) - 1));
      } else {
        MarkChanged();
      }
      return TRUE;
    }
    default:
      break;
  }
  return 0;
}
