/*
 * Runs the configuration dialog, which hosts three tab pages. It ends on OK, the close box or
 * Cancel, or when another process sets a named event. OnInitialise opens or creates that event and
 * starts a one-second timer. OnTimer polls the event without blocking and ends the modal loop,
 * recording endedByEvent_. Run then pauses and resets the event. Only the options page is saved,
 * and only OK and the close box save it.
 */
#include "MyDlg.h"

#include "NShellOpen.h"
#include "TvConfigResource.h"
#include "TvDialogTemplate.h"

namespace {
constexpr const wchar_t* kCloseEventName = L"evtTvClose";
constexpr const wchar_t* kHelpFile = L"Help\\Tvx\\TvxConfig.htm";
}  // namespace

MyDlg::~MyDlg() {
  if (closeEvent_) CloseHandle(closeEvent_);
}

INT_PTR MyDlg::Run(HWND owner) {
  const INT_PTR result = RunModal(resources_, tv::DialogTemplate(resources_, IDD_TV_CONFIG), owner);
  if (endedByEvent_ && closeEvent_) {
    // The event is manual-reset and stays signalled, so it is reset here; otherwise the next
    // dialog using the same name would close on its first tick.
    Sleep(1000);
    ResetEvent(closeEvent_);
  }
  return result;
}

bool MyDlg::CreateModelessDialog(HWND owner) {
  return CreateModeless(resources_, tv::DialogTemplate(resources_, IDD_TV_CONFIG), owner);
}

void MyDlg::OnInitialise() {
  look_.Apply(*this, resources_);
  // The event is manual-reset and starts unset; if it already exists, CreateEventW opens the
  // existing one. The event is made at most once per dialog object.
  if (!closeEvent_) closeEvent_ = CreateEventW(nullptr, TRUE, FALSE, kCloseEventName);
  // Timer 0 fires every 1000 ms; each tick checks the close event.
  AddTimer(0, 1000);
  tabs_.Attach(GetDlgItem(Handle(), IDC_TV_CONFIG_TABS));
  // Each page is made from its template as the tab is added; the first is shown.
  tabs_.AddPage(L"Versions", versions_, resources_, tv::DialogTemplate(resources_, IDD_TV_PAGE_VERSIONS));
  tabs_.AddPage(L"Codecs", codecs_, resources_, tv::DialogTemplate(resources_, IDD_TV_PAGE_CODECS));
  tabs_.AddPage(L"Tunemill", options_, resources_, tv::DialogTemplate(resources_, IDD_TV_PAGE_OPTIONS));
  tabs_.Show(0);
}

void MyDlg::OnOK() {
  // Only the options page is saved; the Versions and Codecs pages store nothing.
  options_.Save();
  EndModal(1);
}

void MyDlg::OnCancel() { EndModal(0); }

void MyDlg::OnClose() {
  options_.Save();
  EndModal(0);
}

void MyDlg::OnTimer(unsigned, std::intptr_t) {
  // A zero timeout only tests the event, so the UI thread never waits here.
  if (!closeEvent_ || WaitForSingleObject(closeEvent_, 0) != WAIT_OBJECT_0) return;
  endedByEvent_ = true;
  EndModal(0);
}

void MyDlg::OpenHelp() {
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
  NShellOpen(programFolder_ + kHelpFile, Handle());  // a missing help file is ignored
}

LRESULT MyDlg::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The low four bits of a WM_SYSCOMMAND wParam are reserved by the system, so they are masked
  // before comparing with SC_CONTEXTHELP.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CONTEXTHELP) {
    OpenHelp();
    handled = true;
    return 0;
  }
  // Every other message goes to the tab control's filter.
  return tabs_.MessageFilter(message, wParam, lParam, handled);
}
