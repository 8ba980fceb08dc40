// The Explorer columns and pop-up dialogs on two test decoders that report
// property elements, and screenshots of the configuration dialog's options
// tab and of both detail dialogs at 96 and 144 dpi.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "CfgExplorerDlgs.h"
#include "CommonControls.h"
#include "DialogFixture.h"
#include "MyDlg.h"
#include "NScreen.h"
#include "ProgramFolder.h"
#include "TestKnobNames.h"
#include "TestKnobs.h"
#include "TextBytes.h"
#include "TvDialogTemplate.h"
#include "TvExplorerRows.h"
#include "TvOptionRows.h"
#include "TvSettings.h"
#include "WindowCapture.h"
#include "WindowWatch.h"

using namespace cfgtest;
namespace s = tv::setting;

namespace {

class ExplorerDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ClearConfigSettings();
    // Two decoders with elements in common, one of them a standard column name.
    ASSERT_TRUE(program_.AddFromBin(L"testplugins\\decoder\\tvtest_dec.dll", L"decoder\\decoderA.dll"));
    ASSERT_TRUE(program_.AddFromBin(L"testplugins\\decoder\\tvtest_dec2.dll", L"decoder\\decoderB.dll"));
    ASSERT_TRUE(program_.Ready());
    folder_ = program_.Path();
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kPropertyElements, L"Mode|Bit Rate|Encoder|Vendor");
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kDefaultPropertyElements, L"Mode|Encoder");
    tvtest::SetKnob(tvknob::kDecoder2, tvknob::kPropertyElements, L"Zeta|Encoder|Size|Album");
    tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDefaultPropertyElements, L"Encoder|Bitrate Mode");
  }
  void TearDown() override {
    tvtest::ClearKnobs();
    ClearConfigSettings();
  }
  template <class Dialog>
  std::unique_ptr<Dialog> Open() {
    auto dialog = std::make_unique<Dialog>(GetModuleHandleW(nullptr), folder_);
    EXPECT_TRUE(dialog->CreateModelessDialog(nullptr));
    ShowWindow(dialog->Handle(), SW_SHOW);
    Pump();
    PlaceOnScreen(dialog->Handle());
    return dialog;
  }
  static std::vector<std::wstring> NamesKeyed(const NValueList& list, const std::wstring& key) {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.RowCount(); ++i) {
      if (list.Key(i) == key) names.push_back(list.Row(i)->name);
    }
    return names;
  }

  tvtest::ProgramFolder program_{L"tvconfig_explorer"};
  std::wstring folder_;
};

TEST_F(ExplorerDialogsTest, ColumnsDialogDefaultsDecoderElementsAndUserColumns) {
  tv::WriteSetting(s::TvxExpColumnLoadTv, 1);
  auto dialog = Open<tv::CfgColumnsDlg>();
  NValueList& list = dialog->List();
  wchar_t caption[80] = {};
  GetWindowTextW(dialog->Handle(), caption, 80);
  EXPECT_STREQ(L"Tonvera Configuration: Explorer Columns Advanced", caption);
  // This build is 64-bit: 64-bit Windows, no load row, the switch off at once.
  EXPECT_EQ(-1, RowNamed(list, L"Load Codec DLLs into Shell"));
  EXPECT_EQ(0u, tv::ReadSetting(s::TvxExpColumnLoadTv));
  const std::vector<std::wstring> columns = NamesKeyed(list, tv::kKeyColumns);
  ASSERT_EQ(19u + 12u + 5u, columns.size());
  // Decoder elements once each, in order of first appearance, without the standard "Bit Rate" and "Album".
  EXPECT_EQ((std::vector<std::wstring>{L"Mode", L"Encoder", L"Vendor", L"Zeta", L"Size"}),
            std::vector<std::wstring>(columns.end() - 5, columns.end()));
  for (int i = 0; i < list.RowCount(); ++i) {
    if (list.Key(i) != tv::kKeyColumns) continue;
    const bool standard = i < RowNamed(list, L"Extended Columns");
    EXPECT_EQ(standard, list.IsChecked(i)) << i;
  }
  const int user = RowNamed(list, L"User Defined :");
  EXPECT_EQ(L"(none)", list.Row(user)->value);
  list.SetRowValue(user, L"Mood;  ;Lyrics");
  SendMessageW(dialog->Handle(), WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(tv::JoinListValue(tv::StandardColumns()) + L"\r_USR_Mood\r_USR_Lyrics",
            tv::ReadSettingText(s::ColumnsAllowed));

  // Reopened: the user columns joined by "; "; the master off greys all but title, notes and itself.
  dialog = Open<tv::CfgColumnsDlg>();
  NValueList& again = dialog->List();
  EXPECT_EQ(L"Mood; Lyrics", again.Row(RowNamed(again, L"User Defined :"))->value);
  const int master = RowNamed(again, L"Enable Explorer Columns");
  ToggleRow(again, master);
  for (int i = 0; i < again.RowCount(); ++i) {
    const bool keep = i == master || again.Key(i) == tv::kKeyNoDisable;
    EXPECT_EQ(!keep, again.Row(i)->disabled) << i;
  }
  SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0);  // the close box saves too
  Pump();
  EXPECT_EQ(1u, tv::ReadSetting(s::TvxNoExplorerColumns));
  EXPECT_EQ(tv::JoinListValue(tv::StandardColumns()) + L"\r_USR_Mood\r_USR_Lyrics",
            tv::ReadSettingText(s::ColumnsAllowed));
}

TEST_F(ExplorerDialogsTest, PopupDialogElementsRulesAndLists) {
  auto dialog = Open<tv::CfgPopupDlg>();
  NValueList& list = dialog->List();
  EXPECT_EQ((std::vector<std::wstring>{L"Bitrate Mode", L"Encoder", L"Mode"}),
            NamesKeyed(list, tv::kKeyCodecSpecExc));
  // Extended: each decoder's elements less its defaults and the pop-up items, sorted.
  std::vector<std::wstring> items = NamesKeyed(list, tv::kKeyPopupItem);
  EXPECT_EQ((std::vector<std::wstring>{L"Album", L"Vendor", L"Zeta"}),
            std::vector<std::wstring>(items.begin() + 11, items.end()));
  EXPECT_EQ(L"60 characters", list.Row(RowKeyed(list, tv::kKeyPopupMaxLen))->value);
  const int extras = RowKeyed(list, tv::kKeyIdTagInclusions);
  EXPECT_TRUE(list.Row(extras)->disabled);
  ToggleRow(list, RowKeyed(list, tv::kKeyOnlyStandardTags));
  EXPECT_FALSE(list.Row(extras)->disabled);
  ToggleRow(list, RowNamed(list, L"Mode"));
  const int codec = RowKeyed(list, tv::kKeyEnableCodecSpecific);
  ToggleRow(list, codec);
  EXPECT_TRUE(list.Row(RowNamed(list, L"Bitrate Mode"))->disabled);  // greyed rows are still saved
  list.SetRowValue(RowKeyed(list, tv::kKeyPopupMaxLen), L"12");
  SendMessageW(dialog->Handle(), WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_EQ(30u, tv::ReadSetting(s::PopupMaxLen));
  EXPECT_EQ(L"Type\rSize\rLength\rChannels\rSample Rate\rSample Size\rBit Rate\rProtected",
            tv::ReadSettingText(s::PopupAllowed));
  EXPECT_EQ(L"EXCLUDE_ALL_SPECIFIC\rMode\rEXCLUDE_TAGS_NONSTANDARD", tv::ReadSettingText(s::PopupExclude));
  EXPECT_EQ(0u, tv::ReadSetting(s::TvxNoInfoTips));
}

// Opened through the options tab's Advanced buttons, with the reference WAVE
// decoder beside the test decoders: every decoder's elements once each, the
// pop-up's lists sorted.
TEST_F(ExplorerDialogsTest, OpenedFromTheOptionsTabWithTheReferenceDecoder) {
  ASSERT_TRUE(program_.AddDecoder(L"decoder\\WAVE.dll"));
  MyDlg dialog(GetModuleHandleW(nullptr), folder_);
  ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
  ShowWindow(dialog.Handle(), SW_SHOW);
  dialog.Tabs().Show(2);
  PlaceOnScreen(dialog.Handle());
  Pump();
  NValueList& options = dialog.Options().List();
  // The row names of a detail dialog's list, read while its own modal loop runs.
  auto namesOf = [](HWND window, const wchar_t* masterRow) {
    std::vector<std::wstring> names;
    const HWND list = tvtest::FindListBoxWith(window, masterRow);
    for (int i = 0; i < tvtest::ListBoxCount(list); ++i) {
      const std::wstring text = tvtest::ListBoxText(list, i);
      names.push_back(text.substr(0, text.find(L": ")));
    }
    return names;
  };
  auto count = [](const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::count(names.begin(), names.end(), name);
  };
  auto at = [](const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };

  std::vector<std::wstring> columns;
  tvtest::WhenShown(L"Tonvera Configuration: Explorer Columns Advanced", [&](HWND window) {
    columns = namesOf(window, tv::kRowColumns);
    SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  PressRowButton(options, RowNamed(options, tv::kRowColumns));
  ASSERT_TRUE(tvtest::Acted());
  // WAVE's "Audio Quality" is a standard column, "Encoder" shared by all three.
  for (const wchar_t* name : {L"Audio Quality", L"Bit Rate", L"Album", L"Encoder", L"Mode", L"Vendor", L"Zeta",
                              L"Size", L"Audio Format", L"Container"})
    EXPECT_EQ(1, count(columns, name)) << tvtest::Narrow(name);
  EXPECT_LT(at(columns, L"Protected"), at(columns, L"Audio Format"));  // after the standard columns

  std::vector<std::wstring> popup;
  tvtest::WhenShown(L"Tonvera Configuration: Pop-up Information Advanced", [&](HWND window) {
    popup = namesOf(window, tv::kRowInfoTips);
    SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  PressRowButton(options, RowNamed(options, tv::kRowInfoTips));
  ASSERT_TRUE(tvtest::Acted());
  // The decoders' default elements, then the extended ones, each sorted and once.
  for (const std::vector<std::wstring>& run :
       {std::vector<std::wstring>{L"Audio Quality", L"Bitrate Mode", L"Encoder", L"Mode"},
        std::vector<std::wstring>{L"Album", L"Audio Format", L"Container", L"Vendor", L"Zeta"}}) {
    for (size_t i = 0; i < run.size(); ++i) {
      EXPECT_EQ(1, count(popup, run[i])) << tvtest::Narrow(run[i]);
      if (i) {
        EXPECT_EQ(at(popup, run[i - 1]) + 1, at(popup, run[i])) << tvtest::Narrow(run[i]);
      }
    }
  }
  SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  Pump();
}

TEST_F(ExplorerDialogsTest, ScreenshotsAt96And144Dpi) {
  for (int dpi : {96, 144}) {
    NSetScreenDpi(dpi);
    tv::SetDialogTemplateDpi(dpi);
    {
      MyDlg dialog(GetModuleHandleW(nullptr), folder_);
      ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
      ShowWindow(dialog.Handle(), SW_SHOW);
      dialog.Tabs().Show(2);
      TabCtrl_SetCurSel(dialog.Tabs().Tab(), 2);
      PlaceOnScreen(dialog.Handle());
      // Should the dialog not fit the test display at 144 dpi, the options page alone.
      HWND shown = FullyOnScreen(dialog.Handle()) ? dialog.Handle() : dialog.Options().Handle();
      EXPECT_TRUE(FullyOnScreen(shown));
      EXPECT_TRUE(WriteWindowPng(shown, tvtest::ScreenshotPath(L"config_options", dpi)));
      SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    {
      auto columns = Open<tv::CfgColumnsDlg>();
      EXPECT_TRUE(WriteWindowPng(columns->Handle(), tvtest::ScreenshotPath(L"config_columns", dpi)));
      SendMessageW(columns->Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    {
      auto popup = Open<tv::CfgPopupDlg>();
      EXPECT_TRUE(WriteWindowPng(popup->Handle(), tvtest::ScreenshotPath(L"config_popup", dpi)));
      SendMessageW(popup->Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    Pump();
  }
  NSetScreenDpi(96);
  tv::SetDialogTemplateDpi(96);
}

}  // namespace
