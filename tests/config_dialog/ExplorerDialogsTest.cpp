// The Explorer columns and pop-up dialogs on two test decoders that report
// property elements, and screenshots of the configuration dialog's options
// tab and of both detail dialogs at 96 and 144 dpi.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "CfgExplorerDlgs.h"
#include "DialogFixture.h"
#include "TempFolder.h"
#include "MyDlg.h"
#include "NScreen.h"
#include "TvDialogTemplate.h"
#include "TvExplorerRows.h"
#include "TvSettings.h"

using namespace cfgtest;
namespace s = tv::setting;

namespace {

class ExplorerDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ClearConfigSettings();
    folder_ = temp_.Path();
    CreateDirectoryW((folder_ + L"decoder").c_str(), nullptr);
    // Two decoders with elements in common, one of them a standard column name.
    CopyFileW(TV_TEST_PLUGINS L"tvtest_dec.dll", (folder_ + L"decoder\\decoderA.dll").c_str(), FALSE);
    CopyFileW(TV_TEST_PLUGINS L"tvtest_dec2.dll", (folder_ + L"decoder\\decoderB.dll").c_str(), FALSE);
    SetEnvironmentVariableW(L"TVTEST_DEC_PROPERTY_ELEMENTS", L"Mode|Bit Rate|Encoder|Vendor");
    SetEnvironmentVariableW(L"TVTEST_DEC_DEFAULT_PROPERTY_ELEMENTS", L"Mode|Encoder");
    SetEnvironmentVariableW(L"TVTEST_DEC2_PROPERTY_ELEMENTS", L"Zeta|Encoder|Size|Album");
    SetEnvironmentVariableW(L"TVTEST_DEC2_DEFAULT_PROPERTY_ELEMENTS", L"Encoder|Bitrate Mode");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"TVTEST_DEC_PROPERTY_ELEMENTS", L"TVTEST_DEC_DEFAULT_PROPERTY_ELEMENTS",
                                L"TVTEST_DEC2_PROPERTY_ELEMENTS", L"TVTEST_DEC2_DEFAULT_PROPERTY_ELEMENTS"})
      SetEnvironmentVariableW(name, nullptr);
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

  tvtest::TempFolder temp_{L"tvconfig_explorer"};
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

TEST_F(ExplorerDialogsTest, ScreenshotsAt96And144Dpi) {
  for (int dpi : {96, 144}) {
    NSetScreenDpi(dpi);
    tv::SetDialogTemplateDpi(dpi);
    const std::wstring suffix = L"_" + std::to_wstring(dpi) + L".png";
    {
      MyDlg dialog(GetModuleHandleW(nullptr), folder_);
      ASSERT_TRUE(dialog.CreateModelessDialog(nullptr));
      ShowWindow(dialog.Handle(), SW_SHOW);
      dialog.Tabs().Show(2);
      TabCtrl_SetCurSel(dialog.Tabs().Tab(), 2);
      PlaceOnScreen(dialog.Handle());
      // At 144 dpi the dialog is taller than the 1024 x 768 test display: the options page alone then.
      HWND shown = FullyOnScreen(dialog.Handle()) ? dialog.Handle() : dialog.Options().Handle();
      EXPECT_TRUE(FullyOnScreen(shown));
      EXPECT_TRUE(WriteWindowPng(shown, TV_CONFIG_SHOTS L"config_options" + suffix));
      SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    {
      auto columns = Open<tv::CfgColumnsDlg>();
      EXPECT_TRUE(WriteWindowPng(columns->Handle(), TV_CONFIG_SHOTS L"config_columns" + suffix));
      SendMessageW(columns->Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    {
      auto popup = Open<tv::CfgPopupDlg>();
      EXPECT_TRUE(WriteWindowPng(popup->Handle(), TV_CONFIG_SHOTS L"config_popup" + suffix));
      SendMessageW(popup->Handle(), WM_COMMAND, IDCANCEL, 0);
    }
    Pump();
  }
  NSetScreenDpi(96);
  tv::SetDialogTemplateDpi(96);
}

}  // namespace
