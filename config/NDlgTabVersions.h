// The "Versions" tab: the suite's installed front end with its version and
// the support link, "Check for Updates" and "Copy Versions to Clipboard".
// Its rows are read once when the page is made.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NToolTip.h"
#include "NValueList.h"
#include "TvDialogLook.h"
#include "TvVersionsTab.h"

class NDlgTabVersions : public tv::clWhitePage {
 public:
  NDlgTabVersions(HINSTANCE resources, std::wstring programFolder)
      : resources_(resources), programFolder_(std::move(programFolder)) {}
  NValueList& List() { return list_; }
  const NToolTip& CopiedTip() const { return tip_; }

  void CheckForUpdates();
  void CopyVersions();

  void OnInitialise() override;
  void OnDestroy() override;
  void OnCommand(int id, HWND control, int notification) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HINSTANCE resources_;
  std::wstring programFolder_;
  NValueList list_;
  std::vector<tv::VersionsRow> rows_;
  NToolTip tip_;
};
