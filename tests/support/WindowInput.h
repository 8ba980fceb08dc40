// Driving windows by messages as a user would, and reading controls back.
#pragma once
#include <windows.h>

#include <string>

namespace tvtest {

// Mouse clicks at client coordinates, keys and typed text (each then pumped).
void Click(HWND window, int x, int y);
void RightClick(HWND window, int x, int y);
void Key(HWND window, int key);
void Type(HWND window, const std::wstring& text);

// Presses a button of a dialog or window by its id as a click would (the
// parent gets BN_CLICKED); false when there is no such control.
bool ClickButton(HWND parent, int id);

// A window's text, also of a control in another process.
std::wstring WindowText(HWND window);

}  // namespace tvtest
