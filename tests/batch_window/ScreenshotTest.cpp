// Pictures of the batch converter window (a marked tree and a list of
// checked files) and of the filter dialog at 96 and 144 dpi, left in
// <build>\tests\screenshots for a person to look at.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "BatchWindowFixture.h"
#include "NScreen.h"
#include "TvBatchResource.h"
#include "TvSettings.h"
#include "WindowCapture.h"
#include "WindowPump.h"
#include "WindowScreen.h"
#include "WindowWatch.h"
#include "frmFilter.h"

using namespace batchtest;

namespace {

// A dialog template of this program with its font scaled for `dpi`, keeping its own style.
std::vector<uint8_t> TemplateAt(int id, int dpi) {
  std::vector<uint8_t> scaled = tvtest::ScaledDialogTemplate(GetModuleHandleW(nullptr), id, dpi);
  HRSRC found = FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  const auto* original = static_cast<const uint8_t*>(LockResource(LoadResource(GetModuleHandleW(nullptr), found)));
  if (scaled.size() >= 16 && original) std::memcpy(&scaled[12], original + 12, 4);
  return scaled;
}

TEST_F(BatchWindowTest, ScreenshotsAt96And144Dpi) {
  for (int dpi : {96, 144}) {
    NSetScreenDpi(dpi);
    ClearBatchSettings();
    tv::WriteSetting(tv::setting::FileSelectorDevider, 260);
    std::vector<uint8_t> main = TemplateAt(IDD_TV_BATCH, dpi);
    frmMain& window = Open(Music(), reinterpret_cast<const DLGTEMPLATE*>(main.data()));
    ShowWindow(window.Handle(), SW_RESTORE);  // the template's own size
    tvtest::Pump();
    ASSERT_TRUE(tvtest::PlaceOnScreen(window.Handle()));
    window.ExpandFolder(Item(Music()));
    ClickMark(Music() + L"Album");  // 5
    ClickMark(Music() + L"Other");  // 5
    ClickMark(Music() + L"Other");  // 1, excluded
    Select(Music());
    ClickCheckBox(1);
    EXPECT_TRUE(tvtest::IsFullyOnScreen(window.Handle()));
    EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(window.Handle()), tvtest::ScreenshotPath(L"batch_main", dpi)));

    std::vector<uint8_t> filter = TemplateAt(IDD_TV_FILTER, dpi);
    std::vector<tv::AudioTypeEntry> entries = window.AudioTypes().Entries();
    entries.push_back({L".flac", L"FLAC Audio", true});
    entries.push_back({L".aiff", L"Audio Interchange File", false});
    frmFilter dialog(GetModuleHandleW(nullptr), entries);
    ASSERT_TRUE(dialog.CreateModelessDialog(window.Handle(), reinterpret_cast<const DLGTEMPLATE*>(filter.data())));
    ShowWindow(dialog.Handle(), SW_SHOW);
    tvtest::Pump();
    ASSERT_TRUE(tvtest::PlaceOnScreen(dialog.Handle()));
    EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(dialog.Handle()), tvtest::ScreenshotPath(L"batch_filter", dpi)));
    SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    tvtest::Pump();
    Close();
  }
  NSetScreenDpi(96);
}

}  // namespace
