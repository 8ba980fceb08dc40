// The "Codecs" tab: the encoders and decoders beside the program with their
// versions and extensions, the codecs offered for installing on demand,
// "Check for Updates", "Advanced Options" (the codec options dialog) and
// "Copy Versions to Clipboard". Its rows are read once when the page is
// made; the tab stores nothing.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NToolTip.h"
#include "NValueList.h"
#include "TvCodecRows.h"
#include "TvDialogLook.h"

class NDlgTabCodecs : public tv::clWhitePage {
 public:
  NDlgTabCodecs(HINSTANCE resources, std::wstring programFolder)
      : resources_(resources), programFolder_(std::move(programFolder)) {}
  NValueList& List() { return list_; }
  const NToolTip& CopiedTip() const { return tip_; }
  // Whether list row `row` shows an icon.
  bool HasIcon(int row) const { return list_.Row(row) && list_.Row(row)->icon; }

  void CheckForUpdates();
  void AdvancedOptions();
  void CopyVersions();

  void OnInitialise() override;
  void OnDestroy() override;
  void OnCommand(int id, HWND control, int notification) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 protected:
  // Opens an install-on-demand location with the shell's default action.
  virtual void OpenInstallLocation(const std::wstring& location);

 private:
  HINSTANCE resources_;
  std::wstring programFolder_;
  NValueList list_;
  std::vector<tv::CodecRow> rows_;
  NToolTip tip_;
};
