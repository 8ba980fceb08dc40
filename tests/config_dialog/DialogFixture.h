// Small helpers of the configuration dialog tests: message pumping, the
// settings they reset, value-list row lookup and screenshots; the rest comes
// from tests/support.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "NValueList.h"
#include "ProgramPaths.h"
#include "TvRegistry.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace cfgtest {

using tvtest::BinFolder;
using tvtest::PlaceOnScreen;
using tvtest::Pump;
using tvtest::PumpUntil;
inline bool FullyOnScreen(HWND window) { return tvtest::IsFullyOnScreen(window); }

// Removes every value the options tab and the Explorer dialogs write.
void ClearConfigSettings();

int RowNamed(const NValueList& list, const std::wstring& name);
int RowKeyed(const NValueList& list, const std::wstring& key);
// Selects a row and presses Space on the list (toggles a check row, runs its action).
void ToggleRow(NValueList& list, int row);
// Selects a row and clicks its row button.
void PressRowButton(NValueList& list, int row);

// The window, placed fully on the screen, as a PNG file.
bool WriteWindowPng(HWND window, const std::wstring& path);

// The named or valued rows whose text, measured in the font the list draws it
// with, is wider than the cell the list gives it (so it would end in "..."),
// as "<name>" or "<name> = <value>"; `checked` counts the names measured.
std::vector<std::string> RowsCut(const NValueList& list, int* checked);

// The test prefix's internet settings (a named proxy switched on), put back afterwards.
class InternetSettings {
 public:
  InternetSettings();
  ~InternetSettings();
  InternetSettings(const InternetSettings&) = delete;
  InternetSettings& operator=(const InternetSettings&) = delete;
  void Set(const std::wstring& server);

 private:
  tv::RegLocation where_;
};

}  // namespace cfgtest
