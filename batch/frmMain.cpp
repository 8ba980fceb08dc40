// frmMain: start-up, background, legend and status line, layout and
// splitter, the buttons' operations and the close.
#include "frmMain.h"

#include <windowsx.h>

#include "NFonts.h"
#include "NShellOpen.h"
#include "TvAudioTypeSource.h"
#include "TvBatchConvert.h"
#include "TvBatchResource.h"
#include "TvBatchSettings.h"
#include "TvButtonFrames.h"
#include "TvConversionCollect.h"
#include "TvDiskWalker.h"
#include "TvRegionalSettings.h"
#include "frmFilter.h"

namespace {

// The y position of the grey line drawn across the back buffer under the button band.
constexpr int kBandHeight = 53;
constexpr int kSplitterWidth = 4;
// Height of the bottom strip where OnPaint draws the status text and which UpdateStatus
// invalidates.
constexpr int kStatusHeight = 20;
// The least pixel width that NameWidthRule lets the "Name" column take.
constexpr int kNameMinimumWidth = 50;
// A private message that NameWidthRule posts after a header drag ends; MessageHook answers it by
// setting the column back to the least width.
constexpr UINT kMendNameWidth = WM_APP + 1;
// Relative to programFolder_, which ends in a backslash.
constexpr const wchar_t* kHelpFile = L"Help\\Tvx\\FileSelector.htm";

// The window's part of Convert: hiding, showing and its error boxes.
class clWindowConvertHost : public tv::clConvertHost {
 public:
  // Holds only the window handle; RunBatchConversion calls these methods to hide and show the
  // window and to report errors in a box over it.
  explicit clWindowConvertHost(HWND window) : window_(window) {}
  void HideWindow() override { ::ShowWindow(window_, SW_HIDE); }
  void ShowWindow() override { ::ShowWindow(window_, SW_SHOW); }
  void ReportError(const std::wstring& text) override {
    MessageBoxW(window_, text.c_str(), tv::kBatchCaption, MB_OK | MB_ICONERROR);
  }

 private:
  HWND window_;
};

void SetArrowCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))); }
void SetWaitCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT))); }

}  // namespace

frmMain::frmMain(HINSTANCE resources, std::wstring programFolder, std::wstring startFolder)
    : resources_(resources),
      programFolder_(std::move(programFolder)),
      startFolder_(std::move(startFolder)),
      tree_(*this),
      list_(*this),
      convert_(*this),
      refresh_(*this),
      reset_(*this),
      filter_(*this),
      help_(*this),
      back_(RGB(230, 230, 230), RGB(255, 255, 255)) {}

// The image lists stay null unless they were created, so only existing ones are destroyed.
frmMain::~frmMain() {
  if (marks_) ImageList_Destroy(marks_);
  if (sortImages_) ImageList_Destroy(sortImages_);
}

INT_PTR frmMain::Run(HWND owner) { return RunModal(resources_, MAKEINTRESOURCEW(IDD_TV_BATCH), owner); }

bool frmMain::CreateModelessDialog(HWND owner, const DLGTEMPLATE* dialogTemplate) {
  return dialogTemplate ? CreateModeless(resources_, dialogTemplate, owner)
                        : CreateModeless(resources_, MAKEINTRESOURCEW(IDD_TV_BATCH), owner);
}

// Order matters here: the back buffer and desktop size come first because the buttons take its
// bitmap and the divider is fitted to the desktop width, audio types load before their exclusions,
// and placement waits for the tree and list because Layout does nothing without their handles.
void frmMain::OnInitialise() {
  SetIcons(static_cast<HICON>(LoadImageW(resources_, MAKEINTRESOURCEW(IDI_TV_BATCH), IMAGE_ICON, 32, 32, 0)),
           static_cast<HICON>(LoadImageW(resources_, MAKEINTRESOURCEW(IDI_TV_BATCH), IMAGE_ICON, 16, 16, 0)));
  SetWindowTextW(Handle(), tv::kBatchCaption);
  font_.Reset(NCreateTextFont(NDefaultFontFace(), 13, false));
  PrepareBackBuffer();
  buttons_.Start(Handle());
  CreateButtons();
  tv::LoadAudioTypes(programFolder_, types_);
  tv::LoadExclusions(types_);
  // The stored divider is passed through EffectiveDivider with the desktop width that
  // PrepareBackBuffer found.
  divider_ = tv::EffectiveDivider(tv::ReadDivider(), desktopWidth_);
  CreateTree();
  AddRoots();
  CreateList();
  ApplyPlacement();
  // This runs last, so the start folder is sought in a tree that already holds its roots.
  GoToStartFolder();
}

// The buffer covers the whole desktop, so one bitmap serves any window size; if Prepare fails,
// nothing is drawn into it.
void frmMain::PrepareBackBuffer() {
  RECT desktop = {};
  GetClientRect(GetDesktopWindow(), &desktop);
  desktopWidth_ = desktop.right;
  desktopHeight_ = desktop.bottom;
  if (!back_.Prepare(desktopWidth_, desktopHeight_)) return;
  NWindowDC screen(nullptr);
  NMemoryDC memory(screen.Get());
  NSelect select(memory.Get(), back_.Bitmap());
  // At 16 bits per pixel or fewer (for example 16 bits in one plane) the buffer is filled flat
  // grey; deeper screens keep what Prepare made.
  if (GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES) <= 16) {
    RECT all = {0, 0, desktopWidth_, desktopHeight_};
    NBrush flat(CreateSolidBrush(RGB(241, 241, 241)));
    FillRect(memory.Get(), &all, flat.Get());
  }
  NPen grey(CreatePen(PS_SOLID, 1, RGB(128, 128, 128)));
  NSelect selectPen(memory.Get(), grey.Get());
  MoveToEx(memory.Get(), 0, kBandHeight, nullptr);
  LineTo(memory.Get(), desktopWidth_, kBandHeight);
}

void frmMain::CreateButtons() {
  // Only the Help button's x is given in dialog units (340, mapped to pixels), so it moves with
  // the dialog font; the other buttons sit at fixed pixel offsets 48 apart.
  RECT help = {340, 0, 0, 0};
  MapDialogRect(Handle(), &help);
  struct Spec {
    NButton* button;
    int id, x, bitmap;
    const wchar_t* caption;
    const wchar_t* tip;
  } specs[] = {
      {&convert_, IDC_TV_CONVERT, 4, IDB_TV_CONVERT, L"Convert", L"Convert Selected Files"},
      {&refresh_, IDC_TV_REFRESH, 52, IDB_TV_REFRESH, L"Refresh", L"Refreshes, Showing New Files or Folders"},
      {&reset_, IDC_TV_RESET, 100, IDB_TV_RESET, L"Reset", L"Unselects all Folders & Files"},
      {&filter_, IDC_TV_FILTER_BUTTON, 148, IDB_TV_FILTER, L"Filter", L"Remove Audio Types From Conversion"},
      {&help_, IDC_TV_HELP, help.left, IDB_TV_HELP, L"Help", L"Displays Help For Batch Converter"},
  };
  std::vector<std::wstring> captions;
  for (const Spec& spec : specs) captions.push_back(spec.caption);
  const int captionHeight = tv::CaptionHeightFitting(captions);  // one size for all five
  for (const Spec& spec : specs) {
    NBitmap frames(tv::MakeCaptionedButtonFrames(resources_, spec.bitmap, spec.caption, captionHeight));
    // A button whose frames cannot be made, or whose Create fails, is left out, and the window
    // runs without it.
    if (!frames) continue;
    const int style = NButton::nbsHoverFrame | NButton::nbsPressedFrame | NButton::nbsDisabledFrame;
    if (!spec.button->Create(buttons_, Handle(), spec.id, spec.x, 2, frames.Get(), style)) continue;
    spec.button->SetBackground(back_.Bitmap());
    spec.button->SetToolTip(spec.caption, spec.tip);
  }
}

void frmMain::ApplyPlacement() {
  const tv::StoredPlacement stored = tv::ReadPlacement();
  // The stored rectangle is used only when UseStoredPlacement accepts it for this desktop;
  // otherwise the window opens maximised.
  if (tv::UseStoredPlacement(stored, desktopWidth_, desktopHeight_)) {
    MoveWindow(Handle(), int(stored.x), int(stored.y), int(stored.w), int(stored.h), TRUE);
    Layout();
  } else {
    ShowWindow(Handle(), SW_SHOWMAXIMIZED);
  }
}

void frmMain::OnClose() {
  RECT rect = {};
  GetWindowRect(Handle(), &rect);
  // Records whether the saved rectangle is a restored size rather than a maximised or minimised
  // one.
  const bool normal = !IsZoomed(Handle()) && !IsIconic(Handle());
  tv::SavePlacement(normal, rect, divider_);
  // Settings are saved before EndModal, so every close through this path writes them.
  tv::SaveExclusions(types_);
  EndModal(0);
}

// Copies the buffer at full desktop size; whatever falls outside the window is clipped by the
// device context.
void frmMain::OnEraseBackground(HDC dc) { back_.CopyTo(dc, desktopWidth_, desktopHeight_); }

void frmMain::OnPaint() {
  PAINTSTRUCT paint = {};
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client = {};
  GetClientRect(Handle(), &client);
  NSelect selectFont(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Drawn at the top of the same strip that UpdateStatus invalidates.
  TextOutW(dc, 4, client.bottom - kStatusHeight, status_.c_str(), int(status_.size()));
  TextOutW(dc, 240, 4, L"Key: ", 5);
  SetTextColor(dc, RGB(128, 128, 128));
  const struct {
    int mark;
    const wchar_t* text;
  } legend[] = {{tv::kMarkRecursive, L"Convert Folder & Sub-Folders"},
                {tv::kMarkFlat, L"Convert Folder, no Sub-Folders"},
                {tv::kMarkFiles, L"Contains Individual Conversion Files"}};
  for (int i = 0; i < 3; ++i) {
    // Legend rows are 16 pixels apart; each mark sits at x 271, 2 pixels above its text, and is
    // skipped when the image list was not made.
    TextOutW(dc, 290, 4 + 16 * i, legend[i].text, int(wcslen(legend[i].text)));
    if (marks_) ImageList_Draw(marks_, legend[i].mark, dc, 271, 2 + 16 * i, ILD_TRANSPARENT);
  }
  EndPaint(Handle(), &paint);
}

void frmMain::OnSized(int, int, int) { Layout(); }

// Converts a height in dialog units to pixels by mapping a rectangle's bottom through the dialog's
// font.
int frmMain::DialogUnitsY(int units) const {
  RECT r = {0, 0, 0, units};
  MapDialogRect(Handle(), &r);
  return r.bottom;
}

void frmMain::Layout() {
  if (!tree_.Handle() || !list_.Handle()) return;
  RECT client = {};
  GetClientRect(Handle(), &client);
  // The panes start just below the band, at 55 pixels plus one dialog unit.
  const int top = 55 + DialogUnitsY(1);
  // Leaves 16 dialog units at the bottom for the status line.
  const int height = client.bottom - DialogUnitsY(16) - top;
  // Redraw is held off while both panes move, then one full invalidation with erase and children
  // paints the result once.
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  MoveWindow(tree_.Handle(), 0, top, divider_, height, FALSE);
  MoveWindow(list_.Handle(), divider_ + kSplitterWidth, top, client.right - divider_ - kSplitterWidth, height, FALSE);
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool frmMain::OverSplitter(int x, int y) const {
  RECT client = {};
  GetClientRect(Handle(), &client);
  // The hit zone runs from divider_ to divider_ plus 4 inclusive (x 100 to 104 when divider_ is
  // 100), and only between the band and the status area.
  return x >= divider_ && x <= divider_ + kSplitterWidth && y >= 56 && y < client.bottom - DialogUnitsY(16);
}

void frmMain::OnButtonDown(int x, int y, UINT message, int) {
  if (message != WM_LBUTTONDOWN || !OverSplitter(x, y)) return;
  dragging_ = true;
  dragX_ = x;
  // Capture keeps mouse moves and the button release arriving while the pointer leaves the
  // splitter or the window.
  SetCapture(Handle());
}

void frmMain::OnMouseMove(int x, int, int) {
  if (!dragging_) return;
  // The divider follows the pointer by the distance moved since the last move: a divider of 100,
  // with dragX_ 102 and x 110, becomes 108.
  divider_ += x - dragX_;
  dragX_ = x;
  Layout();
}

void frmMain::OnButtonUp(int, int, UINT message, int) {
  if (message != WM_LBUTTONUP || !dragging_) return;
  dragging_ = false;
  ReleaseCapture();
}

void frmMain::UpdateStatus() {
  // With no folder selected, the status line is empty.
  status_ = SelectedNode() == tv::kNoNode
                ? std::wstring()
                : tv::BatchStatusText(rows_, selection_.Path(SelectedNode()), tv::LoadRegionalSettings());
  RECT client = {};
  GetClientRect(Handle(), &client);
  client.top = client.bottom - kStatusHeight;
  // Only the status strip is invalidated, not the whole window.
  InvalidateRect(Handle(), &client, TRUE);
}

bool frmMain::NameWidthRule(const NMHDR* header, LRESULT& result) {
  // Only notifications from the list or its header are considered.
  if (!header || !list_.Handle() ||
      (header->hwndFrom != ListView_GetHeader(list_.Handle()) && header->hwndFrom != list_.Handle()))
    return false;
  const bool changing = header->code == HDN_ITEMCHANGINGW || header->code == HDN_ITEMCHANGINGA;
  const bool ended = header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA;
  if (!changing && !ended) return false;
  const auto* change = reinterpret_cast<const NMHEADERW*>(header);
  // Only width changes of column 0 below the least width are acted on; everything else passes on.
  if (change->iItem != 0 || !change->pitem || !(change->pitem->mask & HDI_WIDTH) ||
      change->pitem->cxy >= kNameMinimumWidth)
    return false;
  if (changing) {
    // Refused, and the width set to the least.
    ListView_SetColumnWidth(list_.Handle(), 0, kNameMinimumWidth);
    result = TRUE;
    return true;
  }
  // Where the list passes on only the end of a drag, the width is mended
  // once the header has applied it.
  PostMessageW(Handle(), kMendNameWidth, 0, 0);
  // Returning false lets the end-of-track notification go on to the list's usual handling.
  return false;
}

LRESULT frmMain::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The button group sees every message first, and a message it handles goes no further.
  const LRESULT result = buttons_.MessageFilter(Handle(), message, wParam, lParam, handled);
  if (handled) return result;
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT answer = 0;
    // The name width rule runs before the tree and list filters, so a refused resize never reaches
    // them.
    if (NameWidthRule(header, answer)) {
      handled = true;
      return answer;
    }
    answer = tree_.NotifyFilter(header, handled);
    if (!handled) answer = list_.NotifyFilter(header, handled);
    return answer;  // the dialog procedure stores it as the message result
  }
  if (message == kMendNameWidth) {
    ListView_SetColumnWidth(list_.Handle(), 0, kNameMinimumWidth);
    handled = true;
    return 0;
  }
  // This applies only to the pointer over this window's own client area; during a drag the sizing
  // cursor stays even when the pointer is off the splitter.
  if (message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT) {
    POINT at = {};
    GetCursorPos(&at);
    ScreenToClient(Handle(), &at);
    if (OverSplitter(at.x, at.y) || dragging_) {
      SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
      handled = true;
      // TRUE tells the system the cursor is already set, so it does not restore the class cursor.
      return TRUE;
    }
  }
  return 0;
}

void frmMain::Convert() {
  SetWaitCursor();
  std::vector<std::wstring> files;
  {
    // The quiet guard and the walker live only in this block, so both end before the conversion
    // starts.
    tv::clNoErrorBoxes quiet;
    tv::clDiskWalker walker;
    // The lambda reads types_ when it is called, so the audio types loaded at that moment decide
    // which names count.
    files = tv::CollectConversionFiles(selection_, walker,
                                       [this](const std::wstring& name) { return types_.IsAudioFile(name); });
  }
  clWindowConvertHost host(Handle());
  tv::RunBatchConversion(files, programFolder_, host);
  // The arrow cursor comes back only after RunBatchConversion returns.
  SetArrowCursor();
}

void frmMain::Reset() {
  // Any answer but Yes leaves the selection as it is.
  if (MessageBoxW(Handle(), L"Clear All Selections?", tv::kBatchCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  selection_.Reset();
  // Both the tree marks and the file list are shown again from the cleared selection.
  ShowMarks();
  ListFolder();
}

void frmMain::Filter() {
  // The dialog edits the entries in place; Run's result is ignored, so the cache is cleared and
  // the list rebuilt after Cancel too.
  frmFilter filter(resources_, types_.Entries());
  filter.Run(Handle());
  types_.ClearCache();
  ListFolder();
}

void frmMain::Help() {
  SetArrowCursor();
  // The folder of the page as the working folder; a missing page is ignored.
  const std::wstring page = programFolder_ + kHelpFile;
  // Keeps the trailing backslash: programFolder_ "C:\P\" gives page
  // "C:\P\Help\Tvx\FileSelector.htm" and folder "C:\P\Help\Tvx\".
  const std::wstring folder = page.substr(0, page.find_last_of(L'\\') + 1);
  // The aggregate initialiser sets the first member, the structure size, and zeroes the rest.
  SHELLEXECUTEINFOW run = {sizeof run};
  run.fMask = SEE_MASK_FLAG_NO_UI;  // silent when the page or its program is missing
  run.hwnd = Handle();
  run.lpFile = page.c_str();
  run.lpDirectory = folder.c_str();
  run.nShow = SW_SHOWDEFAULT;
  // The result is not checked.
  ShellExecuteExW(&run);
}
