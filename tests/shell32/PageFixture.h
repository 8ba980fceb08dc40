// WAVE files tagged through the reference WAVE plug-in, and the Audio
// Properties page hosted in a real property sheet (or, for other resolutions,
// as a pop-up dialog from its template with the font scaled).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "clAudioPropPage.h"
#include "clTagElement.h"
#include "FileBytes.h"
#include "TempFolder.h"
#include "WindowPump.h"

namespace pagetest {

// A 16-bit PCM WAVE of `ms` milliseconds, then its tags written by the WAVE
// decoder plug-in (which rewrites the file).
bool WriteWave(const std::wstring& path, int ms, int channels, int rate, const std::vector<clTagElement>& tags);

// A modeless property sheet with the page; the page object belongs to the sheet.
class Sheet {
 public:
  explicit Sheet(const std::vector<std::wstring>& files);
  ~Sheet();
  bool Ready() const { return sheet_ != nullptr && page_ != nullptr; }
  HWND Window() const { return sheet_; }
  HWND PageWindow() const;
  clAudioPropPage& Page() { return *page_; }
  bool WaitDone();
  void Close();

 private:
  HWND sheet_ = nullptr;
  clAudioPropPage* page_ = nullptr;
};

// The page alone as a pop-up dialog whose template font is scaled by dpi / 96.
class ScaledPage {
 public:
  ScaledPage(const std::vector<std::wstring>& files, int dpi);
  ~ScaledPage();
  bool Ready() const { return page_.Handle() != nullptr; }
  clAudioPropPage& Page() { return page_; }
  bool WaitDone();

 private:
  std::vector<uint8_t> template_;
  clAudioPropPage page_;
};

void ClickButton(NButton& button);
// <build>/tests/screenshots/<name>_<dpi>.png: the window as the screen shows it, placed fully on it first.
bool WriteWindowShot(HWND window, const std::wstring& name, int dpi);
const tv::PropRow* FindRow(const std::vector<tv::PropRow>& rows, const std::wstring& label);

}  // namespace pagetest
