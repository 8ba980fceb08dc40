/*
 * Simulates user input by sending mouse, key and character messages directly to a window
 * procedure, then pumping so posted follow-ups run. It reads window text through a timed
 * WM_GETTEXT when the window belongs to another process.
 */
#include "WindowInput.h"

#include <vector>

#include "WindowPump.h"

namespace tvtest {

void Click(HWND window, int x, int y) {
  // SendMessage skips the input queue, so no focus or real cursor is needed; x and y are client
  // coordinates packed into lParam.
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

void RightClick(HWND window, int x, int y) {
  SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

void Key(HWND window, int key) {
  SendMessageW(window, WM_KEYDOWN, key, 1);
  // The key-down lParam carries a repeat count of 1, and the key-up lParam adds the bits a key
  // release carries.
  SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  Pump();
}

void Type(HWND window, const std::wstring& text) {
  for (wchar_t c : text) {
    // Lowercase letters are sent as their uppercase virtual-key codes ('a' as 'A'); every other
    // character is sent as its own code.
    const int key = (c >= L'a' && c <= L'z') ? c - L'a' + 'A' : c;
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_CHAR, c, 1);
    SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
  Pump();
}

bool ClickButton(HWND parent, int id) {
  HWND button = GetDlgItem(parent, id);
  if (!button) return false;
  // BM_CLICK works across processes too: the button notifies its own parent.
  SendMessageW(button, BM_CLICK, 0, 0);
  Pump();
  return true;
}

std::wstring WindowText(HWND window) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != GetCurrentProcessId()) {
    // GetWindowText reads only the caption of another process's window; the
    // system carries WM_GETTEXT across for a control's text.
    DWORD_PTR length = 0;
    // A hung or slow owner gives empty text after 5 seconds instead of blocking the test.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return std::wstring();
    // The buffer has two extra zero slots, so it stays terminated even if less text is copied; the
    // return stops at the first NUL.
    std::vector<wchar_t> buffer(size_t(length) + 2, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return buffer.data();
  }
  const int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(size_t(length) + 2, L'\0');
  GetWindowTextW(window, buffer.data(), length + 1);
  return buffer.data();
}

}  // namespace tvtest
