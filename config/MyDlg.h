// The configuration dialog: three tab pages ("Versions", "Codecs" and the
// options tab "Tunemill") over a gradient background. OK saves the options
// and ends with 1, the close box saves and ends with 0, Cancel and Esc end
// with 0 without saving. A named event "evtTvClose" set by another process
// ends it without saving.
#pragma once
#include <windows.h>

#include <string>

#include "NDlgTabCodecs.h"
#include "NDlgTabTvxConfig.h"
#include "NDlgTabVersions.h"
#include "NTabPage.h"
#include "NWindow.h"
#include "TvDialogLook.h"

class MyDlg : public NWindow {
 public:
  MyDlg(HINSTANCE resources, std::wstring programFolder)
      : resources_(resources),
        programFolder_(programFolder),
        versions_(resources, programFolder),
        codecs_(resources, programFolder),
        options_(resources, std::move(programFolder)) {}
  ~MyDlg() override;
  // Runs the dialog modally; after an end by the close event, waits a second and resets the event.
  INT_PTR Run(HWND owner = nullptr);
  // For tests that host the dialog without a modal loop.
  bool CreateModelessDialog(HWND owner);

  NTabPage& Tabs() { return tabs_; }
  NDlgTabVersions& Versions() { return versions_; }
  NDlgTabCodecs& Codecs() { return codecs_; }
  NDlgTabTvxConfig& Options() { return options_; }
  bool EndedByCloseEvent() const { return endedByEvent_; }

  void OnInitialise() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnTimer(unsigned id, std::intptr_t userValue) override;
  void OnEraseBackground(HDC dc) override { look_.Erase(Handle(), dc); }
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OpenHelp();

  HINSTANCE resources_;
  std::wstring programFolder_;
  tv::clDialogLook look_;
  NTabPage tabs_;
  NDlgTabVersions versions_;
  NDlgTabCodecs codecs_;
  NDlgTabTvxConfig options_;
  HANDLE closeEvent_ = nullptr;
  bool endedByEvent_ = false;
};
