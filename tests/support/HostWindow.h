// A plain top-level window of the test's own, placed fully on the screen, to
// host a control, a page or a dialog under test.
#pragma once
#include <windows.h>

#include <string>

namespace tvtest {

class HostWindow {
 public:
  HostWindow() = default;
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // A visible window with a client area of this size (pixels) at the top left
  // of the screen.
  bool Open(const std::wstring& title, int clientWidth, int clientHeight);
  HWND Handle() const { return window_; }
  // WM_COMMAND notifications the host received, newest last (id and code).
  int LastCommandId() const { return lastId_; }
  int LastCommandCode() const { return lastCode_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  int lastId_ = 0;
  int lastCode_ = 0;
};

}  // namespace tvtest
