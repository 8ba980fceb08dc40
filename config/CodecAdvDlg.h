// The codec options dialog ("Tonvera Configuration: Codec Advanced"): every
// option the decoders ("ID Tag Options", "Options") and encoders ("Options")
// describe, as drop lists built each time it opens. OK and the close box
// store every option's entry index at its link; Cancel and Esc store nothing.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NValueList.h"
#include "NWindow.h"
#include "TvCodecOptions.h"
#include "TvDialogLook.h"

class CodecAdvDlg : public NWindow {
 public:
  CodecAdvDlg(HINSTANCE resources, std::wstring programFolder)
      : resources_(resources), programFolder_(std::move(programFolder)) {}
  INT_PTR Run(HWND owner);
  // For tests that host the dialog without a modal loop.
  bool CreateModelessDialog(HWND owner);
  NValueList& List() { return list_; }
  // The link of a list row ("" for rows without one).
  std::wstring LinkOf(int row) const;
  void Save();

  void OnInitialise() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnEraseBackground(HDC dc) override { look_.Erase(Handle(), dc); }
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HINSTANCE resources_;
  std::wstring programFolder_;
  tv::clDialogLook look_;
  NValueList list_;
  std::vector<tv::CodecOptionRow> rows_;  // one per list row
};
