// Windows fully on the screen: a window that sticks out of the display is
// drawn (and captured) wrongly, so every window test places its window first.
#pragma once
#include <windows.h>

namespace tvtest {

// The primary screen in pixels.
RECT ScreenRect();
bool IsFullyOnScreen(HWND window);
// Moves a top-level window so that all of it lies on the screen (it keeps its
// place when it already does). False when it is larger than the screen.
bool PlaceOnScreen(HWND window);

}  // namespace tvtest
