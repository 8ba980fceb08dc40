/*
 * Runs the Audio Properties page. The constructor makes the six picture buttons. OnInitialise
 * starts a reading thread, which fills the combined rows, and a 250 ms timer. When the timer finds
 * the thread finished, it marks the page done, builds the single-file rows and pictures on the UI
 * thread, and enables the buttons. OnPaint draws rows into an off-screen bitmap, showing "<reading
 * files>" until then. The buttons move between files or switch between single and combined view,
 * and each change runs Refresh, which rebuilds the single view, button states and tool tips.
 */
#include "clAudioPropPage.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "NFonts.h"
#include "NScreen.h"
#include "TvPageResources.h"
#include "TvPropText.h"
#include "TvPropViewBuilder.h"
#include "TvxShellPagesResource.h"

namespace {

constexpr COLORREF kLabelColour = RGB(100, 100, 100);
constexpr COLORREF kNotRatedColour = RGB(160, 160, 160);
constexpr COLORREF kProductColour = RGB(0, 0, 255);
// How often OnTimer checks whether the reading thread has finished.
constexpr int kPollMs = 250;
constexpr int kButtonY = 238;
// Button ids are this base plus the button's index in kButtons.
constexpr int kFirstButtonId = 0xC100;

// The order here must match the enum below and the order of m_buttons in the constructor, because
// OnInitialise pairs them by index. The x values are dialog units.
const tv::PageButtonSpec kButtons[6] = {
    {7, IDB_TV_FIRST, L"First", L"", NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame},
    {19, IDB_TV_PREVIOUS, L"Previous", L"",
     NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame},
    {31, IDB_TV_VIEW_SINGLE, L"View Single", L"View Single / Multiple files",
     NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame | NButton::nbsCheckedFrame},
    {72, IDB_TV_NEXT, L"Next", L"", NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame},
    {84, IDB_TV_LAST, L"Last", L"", NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame},
    {218, IDB_TV_OPTIONS, L"Options Menu", L"",
     NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame},
};
enum { kFirst, kPrevious, kViewSingle, kNext, kLast, kOptions };

// Empty text measures 0 without calling GDI.
int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size = {};
  if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void DrawText(HDC dc, int x, int y, const std::wstring& text, COLORREF colour) {
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Joins the value's lines with CR LF, so "a" and "b" become "a\r\nb" for a multi-line tip.
std::wstring WithLineBreaks(const std::wstring& value) {
  std::wstring out;
  const std::vector<std::wstring> lines = tv::ValueLines(value);
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? L"\r\n" : L"") + lines[i];
  return out;
}

// Counts page objects currently alive, read through LiveCount.
std::atomic<long> g_livePages{0};

}  // namespace

// Each of these classes binds one page operation to a left click.
class clAudioPropPage::_cmdSkipFirst : public PageButton {
 public:
  explicit _cmdSkipFirst(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::GoFirst) {}
};
class clAudioPropPage::_cmdSkipPrev : public PageButton {
 public:
  explicit _cmdSkipPrev(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::GoPrevious) {}
};
class clAudioPropPage::_cmdViewSingle : public PageButton {
 public:
  explicit _cmdViewSingle(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::ToggleSingle) {}
};
class clAudioPropPage::_cmdSkipNext : public PageButton {
 public:
  explicit _cmdSkipNext(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::GoNext) {}
};
class clAudioPropPage::_cmdSkipLast : public PageButton {
 public:
  explicit _cmdSkipLast(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::GoLast) {}
};
class clAudioPropPage::_cmdOptMenu : public PageButton {
 public:
  explicit _cmdOptMenu(clAudioPropPage& page) : PageButton(page, &clAudioPropPage::ShowOptionsMenu) {}
};

clAudioPropPage::clAudioPropPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule)
    : m_files(std::move(files)), m_resources(resources), m_pluginModule(pluginModule) {
  ++g_livePages;
  // Allocated in kButtons order; freed in the destructor.
  m_buttons = {new _cmdSkipFirst(*this), new _cmdSkipPrev(*this), new _cmdViewSingle(*this),
               new _cmdSkipNext(*this),  new _cmdSkipLast(*this), new _cmdOptMenu(*this)};
}

clAudioPropPage::~clAudioPropPage() {
  // The worker is stopped before anything else goes, because it writes into m_combined through
  // this object.
  m_worker.Stop(true);
  m_group.Stop();
  for (PageButton* button : m_buttons) delete button;
  if (m_tips) DestroyWindow(m_tips);
  --g_livePages;
}

long clAudioPropPage::LiveCount() { return g_livePages; }

// at() throws for an index outside the six buttons.
NButton& clAudioPropPage::Button(int index) { return *m_buttons.at(index); }

const std::vector<tv::PropRow>& clAudioPropPage::VisibleRows() const {
  return IsSingleView() ? m_single : m_combined;
}

// A one-file list is always shown as a single view, even if the toggle was never pushed.
bool clAudioPropPage::IsSingleView() const { return m_singlePushed || m_files.size() == 1; }

// Returns 0 when there are no pictures or the first frame's size cannot be read.
int clAudioPropPage::PictureFrameWidth() const {
  BITMAP info = {};
  if (m_pictures.empty() || !GetObjectW(m_pictures[0].Get(), sizeof info, &info)) return 0;
  return info.bmWidth;
}

// The value font is created on first use at 13 scaled units and then kept.
HFONT clAudioPropPage::ValueFont() {
  if (!m_font) m_font.Reset(NCreateTextFont(L"", NScale(13), false));
  return m_font.Get();
}

// Runs on the reading thread. It writes the combined rows directly into the page, with no pictures
// or resources. If the stop event is set, those rows stay empty.
DWORD clAudioPropPage::Worker(HANDLE stopEvent, void* self) {
  auto* page = static_cast<clAudioPropPage*>(self);
  tv::PropViewRequest request;
  request.files = &page->m_files;
  request.stopEvent = stopEvent;
  request.pluginModule = page->m_pluginModule;
  tv::BuildPropView(request, page->m_combined);
  return 0;
}

void clAudioPropPage::OnInitialise() {
  m_current = 0;
  m_pictureIndex = 0;
  const HWND page = Handle();
  for (int i = 0; i < 6; ++i)
    tv::CreatePageButton(*m_buttons[i], m_group, page, m_resources, kFirstButtonId + i, kButtonY, kButtons[i]);
  m_group.Start(page);
  m_rating.Reset(tv::LoadDpiBitmap(m_resources, IDB_TV_RATING));
  const int icon = NScale(16);
  // The old icon is released before the new copy is taken. The loaded original is destroyed once
  // copied.
  m_moreIcon.Reset();
  HICON more = tv::LoadSizedIcon(m_resources, IDI_TV_MORE, icon);
  m_moreIcon.CopyFrom(more);
  if (more) DestroyIcon(more);
  // The picture arrows stand 10 pixels apart on the frame, at every resolution.
  HICON previous = tv::LoadSizedIcon(m_resources, IDI_TV_PICTURE_PREVIOUS, 16);
  HICON next = tv::LoadSizedIcon(m_resources, IDI_TV_PICTURE_NEXT, 16);
  HICON copied = tv::LoadSizedIcon(m_resources, IDI_TV_COPIED, 16);
  m_picturePrevious.CopyFrom(previous);
  m_pictureNext.CopyFrom(next);
  m_copiedIcon.CopyFrom(copied);
  for (HICON h : {previous, next, copied})
    if (h) DestroyIcon(h);
  m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                           0, page, nullptr, nullptr, nullptr);
  // Setting a maximum width lets the tip wrap and honour the CR LF breaks from WithLineBreaks.
  if (m_tips) SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, NScale(400));
  // Reading starts only once: never while a run is going, and not if rows exist already or the
  // page is done.
  if (!m_worker.IsRunning() && m_combined.empty() && !m_done) {
    tv::StartReadingThread(m_worker, Worker, this);
  }
  AddTimer(0, kPollMs);
}

void clAudioPropPage::OnDestroy() {
  // Timers, buttons and tips are torn down next, and then every view and the file list are
  // cleared.
  m_worker.Stop(true);  // before the views go: the worker writes the combined view
  StopAllTimers();
  m_group.Stop();
  for (PageButton* button : m_buttons) button->Destroy();
  if (m_tips) DestroyWindow(m_tips);
  m_tips = nullptr;
  m_balloon.Hide();
  m_combined.clear();
  m_single.clear();
  m_pictures.clear();
  m_tipTexts.clear();
  m_drawn.clear();
  m_files.clear();
}

UINT CALLBACK clAudioPropPage::PageRelease(HWND, UINT message, LPPROPSHEETPAGEW page) {
  // On release the page object is deleted. Returning 1 lets the platform go on.
  if (message == PSPCB_RELEASE && page) delete reinterpret_cast<clAudioPropPage*>(page->lParam);
  return 1;
}

void clAudioPropPage::OnTimer(unsigned, std::intptr_t) {
  // Once m_done is set, later ticks do nothing, though the timer keeps running.
  if (m_done || m_worker.IsRunning()) return;
  InvalidateRect(Handle(), nullptr, TRUE);
  m_done = true;
  Refresh();
  m_buttons[kOptions]->Enable(true);
}

void clAudioPropPage::Refresh() {
  if (IsSingleView() && !m_files.empty()) {
    // The single view is read here on the UI thread, so the wait cursor is shown. The previous
    // cursor, or the arrow when there was none, is restored afterwards.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const std::vector<std::wstring> one = {m_files[m_current]};
    tv::PropViewRequest request;
    request.files = &one;
    request.pluginModule = m_pluginModule;
    request.resources = m_resources;
    request.pictures = &m_pictures;
    tv::BuildPropView(request, m_single);
    m_pictureIndex = 0;
    SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
  }
  const int count = static_cast<int>(m_files.size());
  const bool several = count >= 2;
  m_buttons[kViewSingle]->Enable(several);
  m_buttons[kViewSingle]->SetChecked(m_singlePushed);
  // Navigation works only in a pushed single view of 2 or more files. For example, with 3 files
  // and m_current 2, Next and Last are disabled and First and Previous are enabled.
  const bool navigate = several && m_singlePushed;
  m_buttons[kFirst]->Enable(navigate && m_current != 0);
  m_buttons[kPrevious]->Enable(navigate && m_current != 0);
  m_buttons[kNext]->Enable(navigate && m_current != count - 1);
  m_buttons[kLast]->Enable(navigate && m_current != count - 1);
  RebuildToolTips();
  InvalidateRect(Handle(), nullptr, TRUE);
}

int clAudioPropPage::ValueWidthPixels(const tv::PropRow& row) const {
  // Both edges are converted, and their difference is taken, so the width matches where the value
  // is painted.
  return DluX(row.valueX + row.valueWidth) - DluX(row.valueX);
}

void clAudioPropPage::RebuildToolTips() {
  if (m_tips) {
    const int existing = static_cast<int>(SendMessageW(m_tips, TTM_GETTOOLCOUNT, 0, 0));
    // Tools are removed from the last index down, so the indexes still to enumerate are not
    // shifted by each removal.
    for (int i = existing - 1; i >= 0; --i) {
      TTTOOLINFOW tool = {};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      if (SendMessageW(m_tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)))
        SendMessageW(m_tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
  m_tipTexts.clear();
  NWindowDC screen(Handle());
  NSelect font(screen.Get(), ValueFont());
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen.Get(), &metrics);
  const tv::TextMeasure measure = [&](const std::wstring& text) { return TextWidth(screen.Get(), text); };
  const std::vector<tv::PropRow>& rows = VisibleRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const tv::PropRow& row = rows[i];
    // The rating row never gets a tip.
    if (row.label == L"Rating") continue;  // drawn as stars
    const int width = ValueWidthPixels(row);
    if (!tv::NeedsToolTip(row.value, width, measure)) continue;
    const std::wstring text = WithLineBreaks(row.value);
    m_tipTexts.push_back(text);
    if (!m_tips) continue;
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = Handle();
    // The id is the row index plus 1, so each row's tool has its own nonzero id.
    tool.uId = i + 1;
    // The tip area covers the value's full width and one line of the value font.
    tool.rect = {DluX(row.valueX), DluY(row.y), DluX(row.valueX) + width, DluY(row.y) + metrics.tmHeight};
    tool.lpszText = const_cast<wchar_t*>(m_tipTexts.back().c_str());
    SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void clAudioPropPage::PaintRating(HDC dc, const tv::PropRow& row, int valueX, int y, DrawnValue& drawn) {
  switch (tv::RatingLookOf(row.value)) {
    case tv::RatingLook::Stars: {
      BITMAP info = {};
      if (!m_rating || !GetObjectW(m_rating.Get(), sizeof info, &info)) return;
      // The bitmap is read as four quarters: filled left half, filled right half, empty left half
      // and empty right half. Ten quarter-wide slices make five stars. For a 64-pixel bitmap, an
      // empty right half is copied from x 48.
      const int quarter = info.bmWidth / 4, half = info.bmWidth / 2;
      NMemoryDC stars(dc);
      NSelect select(stars.Get(), m_rating.Get());
      const auto slices = tv::RatingSlices(row.value);
      for (int i = 0; i < 10; ++i) {
        const int from = (slices[i].filled ? 0 : half) + (slices[i].rightHalf ? quarter : 0);
        BitBlt(dc, valueX + i * quarter, y, quarter, info.bmHeight, stars.Get(), from, 0, SRCCOPY);
        ++(slices[i].filled ? drawn.filledSlices : drawn.emptySlices);
      }
      break;
    }
    case tv::RatingLook::NotRated: {
      if (!m_notRatedFont) m_notRatedFont.Reset(NCreateTextFont(L"", NScale(12), false));
      NSelect font(dc, m_notRatedFont.Get());
      const std::wstring text = L"Not Rated";
      // "Not Rated" is centred on a point 40 scaled units right of the value's start.
      DrawText(dc, valueX + NScale(40) - TextWidth(dc, text) / 2, y + NScale(2), text, kNotRatedColour);
      drawn.notRated = true;
      break;
    }
    case tv::RatingLook::Nothing:
      break;
  }
}

void clAudioPropPage::PaintRows(HDC dc, const std::vector<tv::PropRow>& rows) {
  NSelect font(dc, ValueFont());
  const tv::TextMeasure measure = [&](const std::wstring& text) { return TextWidth(dc, text); };
  const int icon = NScale(16);
  m_drawn.clear();
  for (const tv::PropRow& row : rows) {
    const int y = DluY(row.y);
    // A negative labelX means the label is right-aligned to end at -labelX. For -50 it ends at
    // DluX(50).
    int labelX = DluX(row.labelX < 0 ? -row.labelX : row.labelX);
    const int valueX = DluX(row.valueX);
    const int labelWidth = TextWidth(dc, row.label);
    if (row.labelX < 0) labelX -= labelWidth;
    const int room = valueX - 3 - labelX;
    // The label shrinks only when it is left-aligned and too wide for a positive room. Its size
    // becomes 13 scaled units times room/width, but never below 10.
    if (row.labelX > 0 && labelWidth > room && room > 0) {
      // A long label in a large font: a slightly smaller face rather than touching its value.
      NFont smaller(NCreateTextFont(L"", std::max(NScale(10), NScale(13) * room / labelWidth), false));
      NSelect select(dc, smaller.Get());
      DrawText(dc, labelX, y + 1, row.label, kLabelColour);
    } else {
      DrawText(dc, labelX, y, row.label, kLabelColour);
    }
    DrawnValue drawn;
    drawn.label = row.label;
    if (row.label == L"Rating") {
      PaintRating(dc, row, valueX, y, drawn);
      m_drawn.push_back(drawn);
      continue;
    }
    const tv::FittedValue fitted = tv::FitValue(row.value, ValueWidthPixels(row), measure);
    drawn.text = fitted.text;
    drawn.moreIcon = fitted.moreIcon;
    m_drawn.push_back(drawn);
    // The row is still recorded in m_drawn even when nothing is drawn for it.
    if (fitted.text.empty() && !fitted.moreIcon) continue;
    DrawText(dc, valueX, y, fitted.text, RGB(0, 0, 0));
    if (fitted.moreIcon && m_moreIcon.Get()) {
      TEXTMETRICW metrics = {};
      GetTextMetricsW(dc, &metrics);
      // The more-icon sits 2 pixels after the text and is centred vertically on the font's height.
      DrawIconEx(dc, valueX + TextWidth(dc, fitted.text) + 2, y + (metrics.tmHeight - icon) / 2, m_moreIcon.Get(),
                 icon, icon, 0, nullptr, DI_NORMAL);
    }
  }
}

void clAudioPropPage::OnPaint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(Handle(), &ps);
  RECT client = {};
  GetClientRect(Handle(), &client);
  // Everything is drawn into an off-screen canvas and copied to the screen in one BitBlt.
  NMemoryDC dc(screen);
  NBitmap canvas(CreateCompatibleBitmap(screen, client.right, client.bottom));
  {
    NSelect selectCanvas(dc.Get(), canvas.Get());
    FillRect(dc.Get(), &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc.Get(), TRANSPARENT);
    // The placeholder is shown until the timer has marked the page done and the thread has
    // stopped.
    if (!m_done || m_worker.IsRunning()) {
      if (!m_italic) m_italic.Reset(NCreateTextFont(L"", NScale(25), false, true));
      NSelect font(dc.Get(), m_italic.Get());
      const std::wstring text = L"<reading files>";
      DrawText(dc.Get(), DluX(117) - TextWidth(dc.Get(), text) / 2, DluY(100), text, RGB(0, 0, 0));
    } else {
      const int count = static_cast<int>(m_files.size());
      NSelect font(dc.Get(), ValueFont());
      if (IsSingleView()) {
        PaintRows(dc.Get(), m_single);
        if (!m_pictures.empty()) {
          // The index is clamped to the last picture.
          const int index = std::min<int>(m_pictureIndex, static_cast<int>(m_pictures.size()) - 1);
          BITMAP info = {};
          GetObjectW(m_pictures[index].Get(), sizeof info, &info);
          NMemoryDC frame(screen);
          NSelect select(frame.Get(), m_pictures[index].Get());
          BitBlt(dc.Get(), DluX(7), DluY(7), info.bmWidth, info.bmHeight, frame.Get(), 0, 0, SRCCOPY);
          const int y = DluY(8);
          // The arrows are drawn 20 and 10 pixels left of the frame's right edge. Each appears
          // only when there is a picture on that side.
          if (m_pictureIndex > 0 && m_picturePrevious.Get())
            DrawIconEx(dc.Get(), DluX(7) - 20 + info.bmWidth, y, m_picturePrevious.Get(), 16, 16, 0, nullptr,
                       DI_NORMAL);
          if (m_pictureIndex < static_cast<int>(m_pictures.size()) - 1 && m_pictureNext.Get())
            DrawIconEx(dc.Get(), DluX(7) - 10 + info.bmWidth, y, m_pictureNext.Get(), 16, 16, 0, nullptr, DI_NORMAL);
        }
        NSelect text(dc.Get(), ValueFont());
        if (count >= 2)
          DrawText(dc.Get(), DluX(101), DluY(239),
                   L"Viewing File " + std::to_wstring(m_current + 1) + L" of " + std::to_wstring(count),
                   RGB(0, 0, 0));
      } else {
        PaintRows(dc.Get(), m_combined);
        NSelect text(dc.Get(), ValueFont());
        if (count >= 2)
          DrawText(dc.Get(), DluX(101), DluY(239), L"Viewing " + std::to_wstring(count) + L" Files ", RGB(0, 0, 0));
      }
      NSelect text(dc.Get(), ValueFont());
      DrawText(dc.Get(), DluX(175), DluY(239), L"Tonvera", kProductColour);
    }
    BitBlt(screen, 0, 0, client.right, client.bottom, dc.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(Handle(), &ps);
  // The buttons draw over a copy of what lies beneath them.
  for (PageButton* button : m_buttons)
    if (button->Handle()) InvalidateRect(button->Handle(), nullptr, FALSE);
}

void clAudioPropPage::OnButtonUp(int x, int y, UINT message, int) {
  // Only a left-button release counts, in a finished single view that has pictures.
  if (message != WM_LBUTTONUP || m_pictures.empty() || !IsSingleView() || !m_done) return;
  const int w = PictureFrameWidth();
  const int top = DluY(8);
  // The hit strip is 10 pixels tall from DluY(8). The left 10 pixels below the frame's right edge
  // step forward, and the 10 before them step back.
  if (y < top || y > top + 10) return;
  const int right = w + DluX(8);
  if (x >= right - 20 && x < right - 10 && m_pictureIndex > 0) {
    --m_pictureIndex;
    InvalidateRect(Handle(), nullptr, FALSE);
  } else if (x >= right - 10 && x <= right && m_pictureIndex < static_cast<int>(m_pictures.size()) - 1) {
    ++m_pictureIndex;
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

void clAudioPropPage::OnCommand(int id, HWND, int) {
  if (id == ID_TV_COPY_TO_CLIPBOARD) CopyToClipboard();
}

LRESULT clAudioPropPage::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The button group sees each message first. If it handles a message, nothing below runs.
  const LRESULT result = m_group.MessageFilter(window, message, wParam, lParam, handled);
  if (handled) return result;
  if (message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC) {
    handled = true;
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  if (message == WM_ERASEBKGND) {  // the page paints its whole client area
    handled = true;
    // Returning 1 without erasing avoids flicker, because OnPaint covers the whole client area.
    return 1;
  }
  return 0;
}

void clAudioPropPage::GoFirst() {
  m_current = 0;
  Refresh();
}

void clAudioPropPage::GoPrevious() {
  // Previous and Next stay within the file list, then refresh.
  if (m_current > 0) --m_current;
  Refresh();
}

void clAudioPropPage::ToggleSingle() {
  m_singlePushed = !m_singlePushed;
  Refresh();
}

void clAudioPropPage::GoNext() {
  if (m_current + 1 < static_cast<int>(m_files.size())) ++m_current;
  Refresh();
}

void clAudioPropPage::GoLast() {
  // Goes to the last file, or to index 0 for an empty list.
  m_current = m_files.empty() ? 0 : static_cast<int>(m_files.size()) - 1;
  Refresh();
}

void clAudioPropPage::ShowOptionsMenu() {
  HMENU menu = LoadMenuW(m_resources, MAKEINTRESOURCEW(IDM_TV_PROP_OPTIONS));
  if (!menu) return;
  RECT button = {};
  GetWindowRect(m_buttons[kOptions]->Handle(), &button);
  // The menu opens at the options button's lower-left corner. Its command reaches OnCommand, and
  // the menu is destroyed once tracking returns.
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom, 0, Handle(), nullptr);
  DestroyMenu(menu);
}

namespace {

bool PutOnClipboard(UINT format, const void* data, size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* at = GlobalLock(memory);
  if (!at) {
    GlobalFree(memory);
    return false;
  }
  memcpy(at, data, bytes);
  GlobalUnlock(memory);
  // Once SetClipboardData succeeds, the memory belongs to the clipboard. Only a failed hand-over
  // frees it here.
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

}  // namespace

void clAudioPropPage::CopyToClipboard() {
  const std::wstring text = tv::ClipboardText(VisibleRows());
  if (OpenClipboard(Handle())) {
    EmptyClipboard();
    // The -1 length makes both sizes include the terminating null. The Unicode copy likewise
    // counts size + 1 characters.
    const int ansiBytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (ansiBytes > 0) {
      std::string ansi(static_cast<size_t>(ansiBytes), '\0');
      WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &ansi[0], ansiBytes, nullptr, nullptr);
      PutOnClipboard(CF_TEXT, ansi.data(), ansi.size());
    }
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    CloseClipboard();
  }
  POINT cursor = {};
  GetCursorPos(&cursor);
  // The confirmation balloon appears 10 pixels above the cursor for 3000 ms.
  m_balloon.Show(cursor.x, cursor.y - 10, L"Copied to Clipboard", m_copiedIcon.Get(), 3000);
}
