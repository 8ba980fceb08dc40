/*
 * The Tunemill window. Build lays out the format and option combos, the output folder choice, the
 * exists policy, the engine count, the file list, one slot per engine and the overall progress, in
 * 96-dpi units scaled by NScale. Convert reads the choices from the controls, saves them, plans
 * the batch and hands it to the converter. A 200 ms timer then polls the converter and refreshes
 * slots and totals until Finish re-enables the controls, while the converter's onJobEnded callback
 * updates each job's row as it ends. Closing mid-batch stops the converter and polls it to the end
 * before the window goes.
 */
#include "frmTunemill.h"

#include <commctrl.h>
#include <shlobj.h>

#include "NCommonControls.h"
#include "NFonts.h"
#include "NScreen.h"
#include "TmProgress.h"
#include "TvPath.h"
#include "TvString.h"

#include <algorithm>

namespace tunemill {

namespace {

// Every layout number here and in Build is in 96-dpi units; Add scales each one with NScale when a
// control is made.
const int kWidth = 680;   // client width at 96 dpi
const int kMargin = 10;
const int kRow = 22;
const int kLabel = 100;
const wchar_t kBesideText[] = L"Beside each source";
const wchar_t kInFolderText[] = L"In:";

void ComboAdd(HWND combo, const std::wstring& text) {
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboIndex(HWND combo) { return int(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// The buffer holds the text and its terminating zero, then is cut back to the length, so the
// result has no trailing zero.
std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(size_t(length) + 1, L'\0');
  GetWindowTextW(window, &text[0], length + 1);
  text.resize(size_t(length));
  return text;
}

// The terminating zero is copied too, as CF_UNICODETEXT needs. The clipboard owns the memory only
// when SetClipboardData succeeds; in every other case the memory is freed here.
bool PutOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool ok = false;
  if (memory) {
    void* target = GlobalLock(memory);
    if (target) {
      memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

}  // namespace

frmTunemill::frmTunemill(const RunSetup& setup) : setup_(setup) {
  // ShowJob runs inside converter_ calls (Begin for skipped jobs, Poll for the rest), on this
  // window's thread.
  converter_.onJobEnded = [this](int job) { ShowJob(job); };
}

frmTunemill::~frmTunemill() {
  if (font_) DeleteObject(font_);
}

bool frmTunemill::Open(int left, int top, int show) {
  NInitCommonControls();
  font_ = NCreateTextFont(NDefaultFontFace(), NScale(12), false);
  RECT area = {0, 0, NScale(kWidth), NScale(400)};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  AdjustWindowRectEx(&area, style, FALSE, 0);
  if (!Create(L"Tunemill", style, 0, nullptr, 0, left, top, left + (area.right - area.left),
              top + (area.bottom - area.top)))
    return false;
  Build();
  ShowWindow(Handle(), show);
  UpdateWindow(Handle());
  return true;
}

// Turns a pixel width measured at the screen's dpi back into 96-dpi units, rounding up. For
// example, 150 px at 144 dpi gives (14400 + 143) / 144 = 100.
int frmTunemill::TextUnits(const std::wstring& text) const {
  const int dpi = NScreenDpi() > 0 ? NScreenDpi() : 96;
  return (NTextWidth(font_, text) * 96 + dpi - 1) / dpi;
}

// The control id travels as the menu handle, which Control and OnCommand use later. Every control
// gets the window's font, since child windows would otherwise draw with the system font.
HWND frmTunemill::Add(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y, int w, int h) {
  HWND control = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, NScale(x), NScale(y), NScale(w),
                                 NScale(h), Handle(), reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr),
                                 nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

void frmTunemill::Build() {
  const int inner = kWidth - 2 * kMargin;
  const int half = inner / 2;
  const int fieldX = kMargin + kLabel;
  int y = kMargin;

  // Each label takes the id one below its field's.
  Add(L"STATIC", L"Output format:", SS_LEFT, kFormat - 1, kMargin, y + 3, kLabel, 18);
  HWND format = Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kFormat, fieldX, y, 200, 200);
  int selected = 0;
  for (size_t i = 0; i < setup_.encoders.size(); ++i) {
    ComboAdd(format, setup_.encoders[i].name + L" (" + setup_.encoders[i].extension + L")");
    // A stored format that matches no encoder leaves the first entry selected.
    if (tv::EqualsNoCase(setup_.encoders[i].name, setup_.choices.format)) selected = int(i);
  }
  SendMessageW(format, CB_SETCURSEL, selected, 0);
  y += kRow + 2;
  // The encoder's options, two to a line, as the codecs tab lists them.
  for (int k = 0; k < kMaxOptions; ++k) {
    // Options go left and right in pairs. For example, k = 3 sits in the right half on the second
    // option line.
    const int x = kMargin + (k % 2) * half;
    const int line = y + (k / 2) * (kRow + 2);
    Add(L"STATIC", L"", SS_LEFT | SS_ENDELLIPSIS, kOptionFirst + 2 * k, x + 12, line + 3, 118, 18);
    Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kOptionFirst + 2 * k + 1, x + 132, line,
        half - 140, 200);
  }
  // FillOptions finds the option controls by id, so it must come after they are all created.
  FillOptions();
  // Two lines of option rows are reserved, whatever the chosen encoder shows.
  y += 2 * (kRow + 2) + 2;

  // The push buttons and the radio buttons' labels take their texts' width
  // in the font as drawn, not a width guessed at 96 dpi: the font does not
  // grow in step with the dpi. The radio buttons' texts are labels of their
  // own: a disabled radio button draws its text clipped to a rectangle
  // measured for the enabled text, which cuts its last letters.
  const int radioW = 18;
  const int besideW = TextUnits(kBesideText) + 8;
  const int inX = fieldX + radioW + besideW + 8;
  const int inW = TextUnits(kInFolderText) + 8;
  const int folderX = inX + radioW + inW + 4;
  const int browseW = std::max(74, TextUnits(L"Browse...") + 20);
  Add(L"STATIC", L"Output folder:", SS_LEFT, kBeside - 1, kMargin, y + 3, kLabel, 18);
  Add(L"BUTTON", L"", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, kBeside, fieldX, y + 1, radioW, 20);
  Add(L"STATIC", kBesideText, SS_LEFT | SS_NOTIFY, kBesideLabel, fieldX + radioW, y + 3, besideW, 18);
  Add(L"BUTTON", L"", BS_AUTORADIOBUTTON, kInFolder, inX, y + 1, radioW, 20);
  Add(L"STATIC", kInFolderText, SS_LEFT | SS_NOTIFY, kInFolderLabel, inX + radioW, y + 3, inW, 18);
  Add(L"EDIT", setup_.choices.outputFolder, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kFolder, folderX, y,
      kWidth - kMargin - browseW - 6 - folderX, 22);
  Add(L"BUTTON", L"Browse...", BS_PUSHBUTTON | WS_TABSTOP, kBrowse, kWidth - kMargin - browseW, y, browseW, 22);
  // The stored choice decides which radio button starts checked; the edit keeps its folder text
  // either way.
  CheckRadioButton(Handle(), kBeside, kInFolder, setup_.choices.besideSource ? kBeside : kInFolder);
  y += kRow + 4;

  Add(L"STATIC", L"If it exists:", SS_LEFT, kIfExists - 1, kMargin, y + 3, 100, 18);
  const wchar_t* const policies[] = {L"Skip the file", L"Replace it", L"Give the new file a new name"};
  int existsW = 200;
  // The combo widens to the longest policy text plus room for its arrow, but never past half the
  // width plus 10.
  for (const wchar_t* text : policies) existsW = std::max(existsW, TextUnits(text) + 36);
  existsW = std::min(existsW, half + 10);
  HWND exists = Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_TABSTOP, kIfExists, fieldX, y, existsW, 120);
  for (const wchar_t* text : policies) ComboAdd(exists, text);
  // The entry index is taken as the policy's enum value; Choices reverses the same cast.
  SendMessageW(exists, CB_SETCURSEL, int(setup_.choices.policy), 0);
  Add(L"STATIC", L"Engines at once:", SS_LEFT, kEngines - 1, kMargin + half + 20, y + 3, 110, 18);
  HWND engines =
      Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kEngines, kMargin + half + 132, y, 140, 200);
  // At least eight counts are offered, more on machines with more processors. For example, 12
  // processors gives 1 to 12, with "12 (processors)" marked.
  const int most = std::max(8, setup_.processors);
  for (int n = 1; n <= most; ++n)
    ComboAdd(engines, std::to_wstring(n) + (n == setup_.processors ? L" (processors)" : L""));
  // The combo index is the engine count less one.
  SendMessageW(engines, CB_SETCURSEL, EngineCount(setup_.choices.engines, setup_.processors) - 1, 0);
  y += kRow + 8;

  files_.Create(Handle(), kFiles, NScale(kMargin), NScale(y), NScale(inner), NScale(124),
                WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS);
  SendMessageW(files_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  files_.AddColumn(L"File", NScale(190));
  files_.AddColumn(L"Status", NScale(80));
  files_.AddColumn(L"Message", NScale(inner - 270 - 22));
  for (size_t i = 0; i < setup_.files.size(); ++i) {
    files_.InsertItem(int(i), tv::PathFileName(setup_.files[i]));
    files_.SetItemText(int(i), 1, L"Waiting");
  }
  y += 124 + 8;

  // One place per engine that may run: its file and a bar, four to a line.
  const int quarter = inner / 4;
  for (int slot = 0; slot < kMaxSlots; ++slot) {
    const int x = kMargin + (slot % 4) * quarter;
    const int line = y + (slot / 4) * 30;
    Add(L"STATIC", L"", SS_LEFT | SS_ENDELLIPSIS, kSlotFirst + 2 * slot, x, line, quarter - 8, 16);
    Add(PROGRESS_CLASSW, L"", 0, kSlotFirst + 2 * slot + 1, x, line + 17, quarter - 8, 9);
    // Each slot's bar runs from 0 to 100 percent. Slots stay hidden until Refresh gives them a
    // running job.
    SendMessageW(Control(kSlotFirst + 2 * slot + 1), PBM_SETRANGE32, 0, 100);
    ShowWindow(Control(kSlotFirst + 2 * slot), SW_HIDE);
    ShowWindow(Control(kSlotFirst + 2 * slot + 1), SW_HIDE);
  }
  y += 2 * 30 + 2;
  Add(L"STATIC", L"Ready.", SS_LEFT, kOverallText, kMargin, y, inner, 16);
  y += 18;
  Add(PROGRESS_CLASSW, L"", 0, kOverallBar, kMargin, y, inner, 14);
  // The range is 0 to 1000, so Refresh's fraction times 1000 moves the bar in tenths of a percent.
  SendMessageW(Control(kOverallBar), PBM_SETRANGE32, 0, 1000);
  y += 22;
  const wchar_t* const buttons[] = {L"Convert", L"Stop", L"Copy Failures", L"Close"};
  int buttonW = 92;
  for (const wchar_t* text : buttons) buttonW = std::max(buttonW, TextUnits(text) + 24);
  const int step = buttonW + 6;
  // The four buttons end flush at the right margin: buttonsX + 3 * step + buttonW equals kWidth -
  // kMargin.
  const int buttonsX = kWidth - kMargin - 4 * step + 6;
  Add(L"STATIC", L"", SS_LEFT | SS_ENDELLIPSIS, kSummary, kMargin, y + 5, buttonsX - kMargin - 8, 18);
  Add(L"BUTTON", buttons[0], BS_DEFPUSHBUTTON | WS_TABSTOP, kConvert, buttonsX, y, buttonW, 26);
  Add(L"BUTTON", buttons[1], BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, kStop, buttonsX + step, y, buttonW, 26);
  Add(L"BUTTON", buttons[2], BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, kCopyFailures, buttonsX + 2 * step, y,
      buttonW, 26);
  Add(L"BUTTON", buttons[3], BS_PUSHBUTTON | WS_TABSTOP, kClose, buttonsX + 3 * step, y, buttonW, 26);
  y += 26 + kMargin;

  // The client area fits what was laid out.
  RECT area = {0, 0, NScale(kWidth), NScale(y)};
  AdjustWindowRectEx(&area, DWORD(GetWindowLongW(Handle(), GWL_STYLE)), FALSE, 0);
  SetWindowPos(Handle(), nullptr, 0, 0, area.right - area.left, area.bottom - area.top, SWP_NOMOVE | SWP_NOZORDER);
  // Without files or encoders there is nothing to convert, so Convert starts disabled.
  if (setup_.files.empty() || setup_.encoders.empty()) EnableWindow(Control(kConvert), FALSE);
}

void frmTunemill::FillOptions() {
  // With no valid selection, the encoder is null and every option control is hidden.
  const int index = ComboIndex(Control(kFormat));
  const EncoderInfo* encoder =
      index >= 0 && size_t(index) < setup_.encoders.size() ? &setup_.encoders[size_t(index)] : nullptr;
  for (int k = 0; k < kMaxOptions; ++k) {
    HWND label = Control(kOptionFirst + 2 * k);
    HWND combo = Control(kOptionFirst + 2 * k + 1);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const bool shown = encoder && size_t(k) < encoder->options.size();
    if (shown) {
      const EncoderOption& option = encoder->options[size_t(k)];
      SetWindowTextW(label, (option.label + L":").c_str());
      for (const std::wstring& entry : option.entries) ComboAdd(combo, entry);
      // The selection comes from the value stored at the option's link, or 0 when the option has
      // no link.
      SendMessageW(combo, CB_SETCURSEL, StoredOptionIndex(option), 0);
    } else {
      SetWindowTextW(label, L"");
    }
    ShowWindow(label, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(combo, shown ? SW_SHOW : SW_HIDE);
  }
}

void frmTunemill::StoreOptionChoices() {
  const int index = ComboIndex(Control(kFormat));
  // Only the options the encoder has, and no more than the controls shown, are stored. An option
  // with no selection is skipped.
  if (index < 0 || size_t(index) >= setup_.encoders.size()) return;
  const EncoderInfo& encoder = setup_.encoders[size_t(index)];
  for (size_t k = 0; k < encoder.options.size() && k < size_t(kMaxOptions); ++k) {
    const int chosen = ComboIndex(Control(kOptionFirst + 2 * int(k) + 1));
    if (chosen >= 0) StoreOptionIndex(encoder.options[k], chosen);
  }
}

StoredChoices frmTunemill::Choices() const {
  StoredChoices choices;
  const int format = ComboIndex(Control(kFormat));
  if (format >= 0 && size_t(format) < setup_.encoders.size()) choices.format = setup_.encoders[size_t(format)].name;
  choices.besideSource = IsDlgButtonChecked(Handle(), kBeside) == BST_CHECKED;
  choices.outputFolder = WindowText(Control(kFolder));
  const int policy = ComboIndex(Control(kIfExists));
  // An index out of range, including -1 for no selection, becomes NewName.
  choices.policy = policy >= 0 && policy <= 2 ? ExistsPolicy(policy) : ExistsPolicy::NewName;
  const int engines = ComboIndex(Control(kEngines)) + 1;
  // Choosing the processor count is stored as 0, the same value a missing setting loads as.
  choices.engines = engines == setup_.processors ? 0 : engines;
  return choices;
}

void frmTunemill::SetConverting(bool converting) {
  // Convert is disabled here too, and Stop is the only control enabled instead. Close and Copy
  // Failures are not touched.
  for (int id : {int(kFormat), int(kBeside), int(kBesideLabel), int(kInFolder), int(kInFolderLabel), int(kFolder),
                 int(kBrowse), int(kIfExists), int(kEngines), int(kConvert)})
    EnableWindow(Control(id), !converting);
  for (int k = 0; k < kMaxOptions; ++k) EnableWindow(Control(kOptionFirst + 2 * k + 1), !converting);
  EnableWindow(Control(kStop), converting);
}

void frmTunemill::StartConversion() {
  // Convert is ignored while a batch is still running.
  if (converter_.Begun() && !converter_.Finished()) return;
  setup_.choices = Choices();
  if (!setup_.choices.besideSource && setup_.choices.outputFolder.empty()) {
    MessageBoxW(Handle(), L"Choose the output folder first.", L"Tunemill", MB_OK | MB_ICONINFORMATION);
    return;
  }
  SaveChoices(setup_.choices);
  StoreOptionChoices();
  // ended_ is cleared so OnTimer polls the new batch.
  ended_ = false;
  SetConverting(true);
  EnableWindow(Control(kCopyFailures), FALSE);
  SetWindowTextW(Control(kSummary), L"");
  std::vector<Job> jobs = PlanBatch(setup_);
  for (size_t i = 0; i < jobs.size(); ++i) {
    files_.SetItemText(int(i), 1, JobStateText(jobs[i].state));
    // A job with no destination shows its note, such as why it will be skipped.
    files_.SetItemText(int(i), 2, jobs[i].destination.empty() ? jobs[i].note : L"-> " + jobs[i].destination);
  }
  // The rows were filled first, so ShowJob's updates for jobs Begin ends at once (the skipped
  // ones) are the ones that stay.
  converter_.Begin(std::move(jobs), ConverterSettingsFor(setup_));
  slotJobs_.clear();
  // The timer is made once and kept; OnTimer ignores its ticks while no batch runs or after
  // Finish.
  if (!timer_) timer_ = AddTimer(0, 200);
  Refresh();
}

void frmTunemill::ShowJob(int job) {
  const Job& j = converter_.Queue().Jobs()[size_t(job)];
  files_.SetItemText(job, 1, JobStateText(j.state));
  if (j.state == JobState::Done)
    files_.SetItemText(job, 2, L"-> " + j.destination);
  else
    files_.SetItemText(job, 2, JobMessage(j));
}

void frmTunemill::Refresh() {
  const std::vector<Job>& jobs = converter_.Queue().Jobs();
  const std::vector<int> running = converter_.RunningJobs();
  for (int slot = 0; slot < kMaxSlots; ++slot) {
    HWND label = Control(kSlotFirst + 2 * slot);
    HWND bar = Control(kSlotFirst + 2 * slot + 1);
    // Slots take the running jobs in the order RunningJobs gives them; the slots left over are
    // hidden.
    const bool used = size_t(slot) < running.size();
    if (used) {
      const Job& job = jobs[size_t(running[size_t(slot)])];
      SetWindowTextW(label, (tv::PathFileName(job.source) + L"  " + std::to_wstring(job.percent) + L" %").c_str());
      SendMessageW(bar, PBM_SETPOS, job.percent, 0);
      files_.SetItemText(running[size_t(slot)], 1, std::to_wstring(job.percent) + L" %");
    }
    ShowWindow(label, used ? SW_SHOW : SW_HIDE);
    ShowWindow(bar, used ? SW_SHOW : SW_HIDE);
  }
  const double fraction = converter_.Fraction();
  SendMessageW(Control(kOverallBar), PBM_SETPOS, int(fraction * 1000), 0);
  const JobCounts counts = converter_.Queue().Counts();
  // For example, a fraction of 0.456 sets the bar to 456 and the text to "45 % of N files".
  std::wstring text = std::to_wstring(int(fraction * 100)) + L" % of " + std::to_wstring(counts.total()) + L" files";
  if (!converter_.Finished()) {
    const double speed = converter_.BytesPerSecond();
    if (speed > 0) text += L"   " + SpeedText(speed);
    const std::wstring left = TimeLeftText(converter_.SecondsLeft());
    if (!left.empty()) text += L"   " + left;
    if (converter_.Queue().Stopping()) text += L"   stopping...";
  }
  SetWindowTextW(Control(kOverallText), text.c_str());
}

void frmTunemill::Finish() {
  SetConverting(false);
  ended_ = true;
  const JobCounts counts = converter_.Queue().Counts();
  SetWindowTextW(Control(kSummary), SummaryText(counts).c_str());
  EnableWindow(Control(kCopyFailures), counts.failed > 0);
  Refresh();
}

std::wstring frmTunemill::FailuresClipboardText() const { return FailuresText(converter_.Queue().Jobs()); }

void frmTunemill::OnTimer(unsigned id, std::intptr_t) {
  // Because Finish sets ended_, ticks after the end return here without polling again.
  if (id != timer_ || !converter_.Begun() || ended_) return;
  const bool finished = converter_.Poll();
  Refresh();
  if (finished) Finish();
}

void frmTunemill::OnCommand(int id, HWND control, int notification) {
  switch (id) {
    case kFormat:
      if (notification == CBN_SELCHANGE) FillOptions();
      break;
    case kBesideLabel:
    case kInFolderLabel:
      // A click on a label chooses its radio button.
      if (notification == STN_CLICKED && IsWindowEnabled(control)) {
        const int radio = id == kBesideLabel ? kBeside : kInFolder;
        CheckRadioButton(Handle(), kBeside, kInFolder, radio);
        SetFocus(Control(radio));
      }
      break;
    case kBrowse: {
      BROWSEINFOW info = {};
      info.hwndOwner = Handle();
      info.lpszTitle = L"Output folder";
      info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
      PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
      if (list) {
        wchar_t path[MAX_PATH] = {};
        // Picking a folder also switches to "In:", since the folder would otherwise be unused.
        if (SHGetPathFromIDListW(list, path)) {
          SetWindowTextW(Control(kFolder), path);
          CheckRadioButton(Handle(), kBeside, kInFolder, kInFolder);
        }
        CoTaskMemFree(list);
      }
      break;
    }
    case kConvert:
      StartConversion();
      break;
    case kStop:
      converter_.Stop();
      Refresh();
      break;
    case kCopyFailures:
      PutOnClipboard(Handle(), FailuresClipboardText());
      break;
    case kClose:
      OnClose();
      break;
    default:
      break;
  }
}

void frmTunemill::OnCloseButton() { OnClose(); }

void frmTunemill::OnClose() {
  if (converter_.Begun() && !converter_.Finished()) {
    if (MessageBoxW(Handle(), L"Stop the conversion and close?", L"Tunemill", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    converter_.Stop();
    while (!converter_.Poll()) Sleep(50);
  }
  Close();
  PostQuitMessage(0);
}

LRESULT frmTunemill::MessageHook(HWND, UINT message, WPARAM, LPARAM lParam, bool& handled) {
  if (message == WM_NOTIFY) return files_.NotifyFilter(reinterpret_cast<NMHDR*>(lParam), handled);
  return 0;
}

int RunWindow(HINSTANCE, const RunSetup& setup, int show) {
  frmTunemill window(setup);
  // The window is opened hidden, centred, then shown, so it first appears where it stays.
  if (!window.Open(0, 0, SW_HIDE)) return 2;
  window.CentreOnDesktop();
  ShowWindow(window.Handle(), show);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window.Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  const JobCounts counts = window.Converter().Queue().Counts();
  // The exit code is 1 when any job failed or was stopped, and 0 otherwise, including when no
  // batch was run.
  return counts.failed || counts.stopped ? 1 : 0;
}

}  // namespace tunemill
