// Small helpers of the configuration dialog tests: message pumping, the
// settings they reset, value-list row lookup and screenshots (BMP and PNG).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "NValueList.h"

namespace cfgtest {

void Pump(int rounds = 4);
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
std::wstring BinFolder();
// A fresh folder under the temporary folder (ending in "\").
std::wstring NewTempFolder(const std::wstring& name);
void RemoveFolder(const std::wstring& folder);

// Removes every value the options tab and the Explorer dialogs write.
void ClearConfigSettings();

int RowNamed(const NValueList& list, const std::wstring& name);
int RowKeyed(const NValueList& list, const std::wstring& key);
// Selects a row and presses Space on the list (toggles a check row, runs its action).
void ToggleRow(NValueList& list, int row);
// Selects a row and clicks its row button.
void PressRowButton(NValueList& list, int row);

// The window as a PNG file: the screen under it, or, when it does not fit
// on the screen, the window printed into a bitmap.
bool WriteWindowPng(HWND window, const std::wstring& path);
// Is the window fully on the screen?
bool FullyOnScreen(HWND window);
// Centres the window; one larger than the screen (the 144-dpi dialogs on the
// 1024 x 768 test display) goes to the top left corner instead.
void PlaceOnScreen(HWND window);

}  // namespace cfgtest
