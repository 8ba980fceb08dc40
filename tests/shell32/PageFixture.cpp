/*
 * Helpers for the Audio Properties page tests. WriteWave makes a generated 16-bit PCM WAVE file
 * and can pass it to the tagger. Sheet hosts the page in a modeless one-page property sheet, and
 * ScaledPage hosts it as a modeless dialog built from a DPI-scaled template. Both wait for the
 * page's Done() by pumping messages. WriteWindowShot captures a window to PNG, and FindRow looks
 * up a built row by its label.
 */
#include "PageFixture.h"

#include "WindowWatch.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "NCommonControls.h"
#include "NScreen.h"
#include "PropertySheetHost.h"
#include "TvAudioPropPageCreate.h"
#include "TvTagBlock.h"
#include "TvTrace.h"
#include "TvxShellPagesResource.h"
#include "WaveBuilder.h"
#include "WaveTagging.h"
#include "WindowCapture.h"
#include "WindowInput.h"

namespace pagetest {

// A frame is channels * 2 bytes and the data length is rate * frame * ms / 1000. For example,
// 44100 Hz stereo for 1000 ms gives 176400 bytes, which is 88200 samples of the 12-bit sawtooth (i
// * 37) & 0x0FFF. Tagging runs only when the write succeeded and there are tags.
bool WriteWave(const std::wstring& path, int ms, int channels, int rate, const std::vector<clTagElement>& tags) {
  const uint32_t frame = static_cast<uint32_t>(channels) * 2;
  // The product is taken in 64 bits because rate * frame * ms can pass 2^32 for long or
  // multichannel files.
  const uint32_t dataBytes = static_cast<uint32_t>(static_cast<uint64_t>(rate) * frame * ms / 1000);
  tvtest::Bytes audio;
  audio.reserve(dataBytes);
  for (uint32_t i = 0; i < dataBytes / 2; ++i) tvtest::Add16(audio, static_cast<uint16_t>((i * 37) & 0x0FFF));
  const bool ok = tvtest::WriteFileBytes(
      path, tvtest::SimpleWave(1, static_cast<uint16_t>(channels), static_cast<uint32_t>(rate), 16, audio));
  if (!ok || tags.empty()) return ok;
  return tvtest::TagWaveFile(path, tags);
}

Sheet::Sheet(const std::vector<std::wstring>& files) {
  NInitCommonControls();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  page_ = new clAudioPropPage(files, instance, nullptr);
  PROPSHEETPAGEW record;
  tv::FillAudioPropPageRecord(record, page_, instance);
  const tvtest::SheetOpen opened = tvtest::OpenOnePageSheet(record, L"Song.wav", PSH_NOAPPLYNOW, &sheet_);
  // Only a refused page is deleted here. Every outcome other than Shown drops the pointer, so
  // Ready() turns false.
  if (opened == tvtest::SheetOpen::PageRefused) delete page_;
  if (opened != tvtest::SheetOpen::Shown) page_ = nullptr;  // a refused sheet freed it through its callbacks
}

Sheet::~Sheet() { Close(); }

HWND Sheet::PageWindow() const {
  // Asks the sheet which page window is current. Without a sheet the result is null.
  return sheet_ ? reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}

bool Sheet::WaitDone() {
  // Returns false at once when no page is held. Otherwise it pumps messages for up to 60000 ms
  // until the page reports Done.
  return page_ && tvtest::PumpUntil([&] { return page_->Done(); }, 60000);
}

void Sheet::Close() {
  // Close can run twice, first explicitly and then from the destructor. The second time sheet_ is
  // already null, so nothing is destroyed again.
  if (sheet_) DestroyWindow(sheet_);
  sheet_ = nullptr;
  // The page pointer is only forgotten, never deleted here; it belongs to the sheet that was just
  // destroyed.
  page_ = nullptr;
  // Pumping lets the destroy messages be handled before the caller goes on.
  tvtest::Pump();
}

ScaledPage::ScaledPage(const std::vector<std::wstring>& files, int dpi)
    : template_(tvtest::ScaledDialogTemplate(GetModuleHandleW(nullptr), IDD_TV_AUDIOPROP_PAGE, dpi)), page_(files, GetModuleHandleW(nullptr), nullptr) {
  NInitCommonControls();
  if (template_.empty()) return;
  page_.CreateModeless(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(template_.data()), nullptr);
  // Moves the page to (20, 20) on top and shows it, keeping the template's size.
  if (page_.Handle()) SetWindowPos(page_.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  tvtest::Pump();
}

ScaledPage::~ScaledPage() {
  // Closes only a page whose window was actually created.
  if (page_.Handle()) page_.Close();
  tvtest::Pump();
}

bool ScaledPage::WaitDone() {
  return tvtest::PumpUntil([&] { return page_.Done(); }, 60000);
}

// Clicks at offset (3, 3) of the button's window.
void ClickButton(NButton& button) { tvtest::Click(button.Handle(), 3, 3); }

bool WriteWindowShot(HWND window, const std::wstring& name, int dpi) {
  // The program lives in bin\, so ScreenshotPath (beside the program) is not the tests folder.
  const std::wstring folder = std::wstring(TV_SHELL32_SHOTS) + L"screenshots\\";
  // Failure because the folder already exists is ignored; only the PNG write decides the result.
  CreateDirectoryW(folder.c_str(), nullptr);
  return tvtest::WritePng(tvtest::CaptureWindow(window), folder + name + L"_" + std::to_wstring(dpi) + L".png");
}

// Returns a pointer to the first row whose label matches exactly, or null when none matches. The
// pointer stays valid only as long as `rows` does.
const tv::PropRow* FindRow(const std::vector<tv::PropRow>& rows, const std::wstring& label) {
  for (const tv::PropRow& row : rows)
    if (row.label == label) return &row;
  return nullptr;
}

}  // namespace pagetest
