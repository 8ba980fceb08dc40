/*
 * Keeps windows inside the primary screen's pixel rectangle: it checks whether a window's screen
 * rectangle lies within it, and if not, shifts the window just far enough to fit.
 */
#include "WindowScreen.h"

namespace tvtest {

RECT ScreenRect() {
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return screen;
}

bool IsFullyOnScreen(HWND window) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return false;
  const RECT screen = ScreenRect();
  return rect.left >= screen.left && rect.top >= screen.top && rect.right <= screen.right &&
         rect.bottom <= screen.bottom;
}

bool PlaceOnScreen(HWND window) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return false;
  const RECT screen = ScreenRect();
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  // A window larger than the screen cannot fit, so it is left where it is.
  if (width > screen.right - screen.left || height > screen.bottom - screen.top) return false;
  if (IsFullyOnScreen(window)) return true;
  LONG left = rect.left, top = rect.top;
  // Right and bottom are clamped first, then left and top. For example, an 800-wide window at left
  // 1500 on a 1920-wide screen moves to left 1120.
  if (left + width > screen.right) left = screen.right - width;
  if (top + height > screen.bottom) top = screen.bottom - height;
  if (left < screen.left) left = screen.left;
  if (top < screen.top) top = screen.top;
  // A child window is placed in its parent's client coordinates.
  POINT at = {left, top};
  // SetWindowPos places a child in its parent's client coordinates, so the screen point is
  // converted first.
  if (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &at);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The position is checked again because the move can still leave the window partly off the
  // screen.
  return IsFullyOnScreen(window);
}

}  // namespace tvtest
