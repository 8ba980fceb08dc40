// Tunemill's window: the files, the output choices (format and its encoder
// options, folder, what to do with an existing destination, engines at
// once), Convert and Stop, one progress bar per running engine and one for
// the batch with its speed and time left, and the summary at the end with a
// button that copies the failures.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "NListView.h"
#include "NWindow.h"
#include "TmApp.h"
#include "TmConverter.h"

namespace tunemill {

class frmTunemill : public NWindow {
 public:
  enum ControlId {
    kFormat = 102,
    kBeside = 104,
    kInFolder = 105,
    kFolder = 106,
    kBrowse = 107,
    kIfExists = 109,
    kEngines = 111,
    kBesideLabel = 112,
    kInFolderLabel = 113,
    kOptionFirst = 120,  // label 120 + 2k, drop list 121 + 2k
    kFiles = 200,
    kSlotFirst = 300,    // label 300 + 2k, bar 301 + 2k
    kOverallBar = 350,
    kOverallText = 351,
    kSummary = 360,
    kConvert = 400,
    kStop = 401,
    kCopyFailures = 402,
    kClose = 403,
  };
  static constexpr int kMaxOptions = 4;
  static constexpr int kMaxSlots = 8;

  explicit frmTunemill(const RunSetup& setup);
  ~frmTunemill() override;

  // Creates the window at (left, top) of the screen, shown.
  bool Open(int left, int top, int show = SW_SHOW);
  HWND Control(int id) const { return GetDlgItem(Handle(), id); }
  const clConverter& Converter() const { return converter_; }
  clConverter& Converter() { return converter_; }
  // The choices as the controls show them.
  StoredChoices Choices() const;
  // The text the copy button puts on the clipboard.
  std::wstring FailuresClipboardText() const;
  bool Ended() const { return ended_; }

  void OnCommand(int id, HWND control, int notification) override;
  void OnTimer(unsigned id, std::intptr_t userValue) override;
  void OnClose() override;
  void OnCloseButton() override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void Build();
  // The width of a text in the window's font, in 96-dpi layout units.
  int TextUnits(const std::wstring& text) const;
  HWND Add(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y, int w, int h);
  void FillOptions();
  void StoreOptionChoices();
  void StartConversion();
  void Refresh();
  void ShowJob(int job);
  void Finish();
  void SetConverting(bool converting);

  RunSetup setup_;
  clConverter converter_;
  NListView files_;
  HFONT font_ = nullptr;
  unsigned timer_ = 0;
  bool ended_ = false;
  std::vector<int> slotJobs_;
};

// Opens the window and runs its message loop; 1 when a file failed.
int RunWindow(HINSTANCE instance, const RunSetup& setup, int show);

}  // namespace tunemill
