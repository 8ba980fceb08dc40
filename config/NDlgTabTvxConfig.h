// The options tab ("Tunemill"): a value list of switches and choices, each
// bound to a registry value. It is read once when the page is made and
// written back, in row order, by Save (OK and the close box).
#pragma once
#include <windows.h>

#include <string>

#include "NValueList.h"
#include "TvDialogLook.h"

class NDlgTabTvxConfig : public tv::clWhitePage {
 public:
  NDlgTabTvxConfig(HINSTANCE resources, std::wstring programFolder)
      : resources_(resources), programFolder_(std::move(programFolder)) {}
  NValueList& List() { return list_; }
  int RowNamed(const std::wstring& name) const;

  void Save();
  // Fills address, port, user and password from the system's named proxy and
  // sets the proxy switch; without one the switch is cleared.
  void AutoDetect();
  // Writes the master switch, runs the pop-up (false) or columns (true)
  // dialog and reads the switch back.
  void RunAdvanced(bool columns);

  void OnInitialise() override;
  void OnDestroy() override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void ApplyProxyRule();

  HINSTANCE resources_;
  std::wstring programFolder_;
  NValueList list_;
};
