// WAVE files tagged through the reference WAVE plug-in, and the Audio
// Properties page hosted in a real property sheet (or, for other resolutions,
// as a pop-up dialog from its template with the font scaled).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "clAudioPropPage.h"
#include "clTagElement.h"

namespace pagetest {

std::wstring BinFolder();
std::wstring NewTempFolder(const std::wstring& name);
void RemoveFolder(const std::wstring& folder);

// A 16-bit PCM WAVE of `ms` milliseconds, then its tags written by the WAVE
// decoder plug-in (which rewrites the file).
bool WriteWave(const std::wstring& path, int ms, int channels, int rate, const std::vector<clTagElement>& tags);
std::vector<uint8_t> ReadBytes(const std::wstring& path);
int64_t FileSize(const std::wstring& path);

void Pump(int rounds = 4);
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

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
// A 24-bit BMP of the screen under the window's rectangle.
bool WriteWindowShot(HWND window, const std::wstring& path);
const tv::PropRow* FindRow(const std::vector<tv::PropRow>& rows, const std::wstring& label);

}  // namespace pagetest
