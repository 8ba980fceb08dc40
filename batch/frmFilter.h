// The filter of audio types: one check row per audio type ("description
// (extension)", sorted, with the type's shell icon), checked = included.
// OK applies the rows to the entries and ends with 1; Cancel, Esc and the
// close box end with 0 and change nothing.
#pragma once
#include <windows.h>

#include <vector>

#include "NValueList.h"
#include "NWindow.h"
#include "TvAudioTypes.h"

class frmFilter : public NWindow {
 public:
  frmFilter(HINSTANCE resources, std::vector<tv::AudioTypeEntry>& entries) : resources_(resources), entries_(entries) {}
  INT_PTR Run(HWND owner);
  // For tests that host the dialog without a modal loop.
  bool CreateModelessDialog(HWND owner, const DLGTEMPLATE* dialogTemplate = nullptr);
  NValueList& List() { return list_; }

  // Every row's value to "0" (Exclude All) or "1" (Include All); nothing applied yet.
  void SetAllRows(bool included);

  void OnInitialise() override;
  void OnCommand(int id, HWND control, int notification) override;
  void OnOK() override;
  void OnCancel() override { EndModal(0); }
  void OnClose() override { EndModal(0); }
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HINSTANCE resources_;
  std::vector<tv::AudioTypeEntry>& entries_;
  NValueList list_;
};
