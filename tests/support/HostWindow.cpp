/*
 * Registers a window class, creates a top-level window whose client area has the requested size,
 * and records the last WM_COMMAND it receives into the owning HostWindow. Open passes `this` as
 * the creation parameter, and Procedure keeps it in GWLP_USERDATA, so later messages find the
 * object. The destructor destroys the window only while it still exists.
 */
#include "HostWindow.h"

#include "WindowPump.h"
#include "WindowScreen.h"

namespace tvtest {

namespace {
const wchar_t kClass[] = L"TvTestHostWindow";
}

LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE's lpCreateParams is the `this` Open gave CreateWindowExW; any message that comes
  // earlier finds a null user pointer and skips the command record.
  if (message == WM_NCCREATE) {
    const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  HostWindow* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host && message == WM_COMMAND) {
    // The low word of wParam is the control or menu id and the high word is the notification code;
    // every message still goes on to DefWindowProcW.
    host->lastId_ = LOWORD(wParam);
    host->lastCode_ = HIWORD(wParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HostWindow::~HostWindow() {
  // IsWindow skips windows already destroyed, for example by a test that closed the host itself.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool HostWindow::Open(const std::wstring& title, int clientWidth, int clientHeight) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = Procedure;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = kClass;
  RegisterClassW(&cls);  // fails harmlessly when already registered
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT frame = {0, 0, clientWidth, clientHeight};
  // Grows the rectangle by this style's frame and caption, so a 400x300 request gives a larger
  // outer size whose client area is exactly 400x300.
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  window_ = CreateWindowExW(0, kClass, title.c_str(), style, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                            nullptr, nullptr, cls.hInstance, this);
  if (!window_) return false;
  PlaceOnScreen(window_);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  Pump();
  return true;
}

}  // namespace tvtest
