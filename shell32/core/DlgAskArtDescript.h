// The dialog that asks for a picture's kind: a drop-down of the twelve kinds
// (the first preselected) and OK; closing it by its close box keeps the kind shown.
#pragma once
#include <windows.h>

#include <string>

#include "NDropList.h"
#include "NWindow.h"

class DlgAskArtDescript : public NWindow {
 public:
  // Runs the dialog modally over `owner`; the kind shown when it closed.
  std::wstring Ask(HINSTANCE resources, HWND owner);

  void OnInitialise() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void Finish();
  NDropList m_kinds;
  std::wstring m_result;
};
