// Screenshots at 96 and 144 dpi of the "Versions" and "Codecs" pages, the
// codec options dialog and the updates dialog, for a person to look at; the
// codec lists' rows read whole at both.
#include <gtest/gtest.h>
#include <windows.h>

#include "CodecAdvDlg.h"
#include "NScreen.h"
#include "PagesFixture.h"
#include "TvDialogTemplate.h"
#include "UpdateCheck.h"
#include "WindowCapture.h"

using namespace pagetest;

namespace {

class PagesScreenshotTest : public PagesTest {};

TEST_F(PagesScreenshotTest, At96And144Dpi) {
  AddSuiteAndTestPlugins();
  ASSERT_TRUE(CopyFileW(TV_CONFIG_ICONS L"app102.ico", program_.File(L"encoder\\tvtest.ico").c_str(), FALSE));
  const std::vector<tv::UpdateEntry> updates = {
      {L"Tonvera Tunemill", tv::ProductKind::Program, L"R15", L"http://www.kestrune.com/tunemill.htm"},
      {L"FLAC", tv::ProductKind::Codec, L"1.5", L"http://www.kestrune.com/flac.htm"}};
  // Each pass sets both the screen dpi and the dialog-template dpi, so every dialog below is built
  // at that scale; both return to 96 after the loop.
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    NSetScreenDpi(dpi);
    tv::SetDialogTemplateDpi(dpi);
    {
      MyDlg& dialog = OpenDialog();
      EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(dialog.Handle()), tvtest::ScreenshotPath(L"config_versions", dpi)));
      ShowTab(1);
      int checked = 0;
      // RowsCut lists the rows whose text does not read whole and counts the rows it checked in
      // `checked`; requiring more than 8 keeps an empty check from passing.
      EXPECT_EQ(cfgtest::RowsCut(dialog.Codecs().List(), &checked), std::vector<std::string>{});
      EXPECT_GT(checked, 8);
      EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(dialog.Handle()), tvtest::ScreenshotPath(L"config_codecs", dpi)));
      // Cancel closes without storing, and dialog_ is reset so the next pass opens a new
      // configuration dialog.
      SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
      cfgtest::Pump();
      dialog_.reset();
    }
    {
      // The options dialog lives only inside this block, so it is destroyed before the updates
      // dialog is made.
      CodecAdvDlg options(GetModuleHandleW(nullptr), program_.Path());
      ASSERT_TRUE(options.CreateModelessDialog(nullptr));
      ShowWindow(options.Handle(), SW_SHOW);
      cfgtest::PlaceOnScreen(options.Handle());
      EXPECT_TRUE(cfgtest::FullyOnScreen(options.Handle()));
      int checked = 0;
      EXPECT_EQ(cfgtest::RowsCut(options.List(), &checked), std::vector<std::string>{});
      EXPECT_GT(checked, 8);
      EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(options.Handle()), tvtest::ScreenshotPath(L"config_codec_options", dpi)));
      SendMessageW(options.Handle(), WM_COMMAND, IDCANCEL, 0);
      cfgtest::Pump();
    }
    {
      // A null install callback is enough because no Install button is pressed here.
      UpdateCheck dialog(GetModuleHandleW(nullptr), updates, nullptr);
      ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
      ShowWindow(dialog.Handle(), SW_SHOW);
      cfgtest::PlaceOnScreen(dialog.Handle());
      EXPECT_TRUE(cfgtest::FullyOnScreen(dialog.Handle()));
      EXPECT_TRUE(tvtest::WritePng(tvtest::CaptureWindow(dialog.Handle()), tvtest::ScreenshotPath(L"config_updates", dpi)));
      SendMessageW(dialog.Handle(), WM_COMMAND, IDOK, 0);
      cfgtest::Pump();
    }
  }
  NSetScreenDpi(96);
  tv::SetDialogTemplateDpi(96);
}

}  // namespace
