// The updates dialog ("Tonvera: Install Update"): the update entries under
// "Program Updates" and "Codec Updates", each with an "Install" button that
// hands its link to `install` and leaves the dialog open. "Close" and the
// close box end it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "NValueList.h"
#include "NWindow.h"
#include "TvDialogLook.h"
#include "TvUpdateVersions.h"

class UpdateCheck : public NWindow {
 public:
  using Install = std::function<void(const std::wstring& link)>;
  UpdateCheck(HINSTANCE resources, std::vector<tv::UpdateEntry> updates, Install install)
      : resources_(resources), updates_(std::move(updates)), install_(std::move(install)) {}
  INT_PTR Run(HWND owner);
  // For tests that host the dialog without a modal loop.
  bool CreateModelessDialog(HWND owner);
  NValueList& List() { return list_; }

  void OnInitialise() override;
  void OnOK() override { EndModal(1); }
  void OnCancel() override { EndModal(0); }
  void OnClose() override { EndModal(0); }
  void OnDestroy() override;
  void OnEraseBackground(HDC dc) override { look_.Erase(Handle(), dc); }
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HINSTANCE resources_;
  std::vector<tv::UpdateEntry> updates_;
  Install install_;
  tv::clDialogLook look_;
  NValueList list_;
};
