// Every row of the options tab and of the Explorer columns and pop-up
// dialogs reads whole at 96 and 144 dpi: its name (and its value) measured in
// the font the list draws it with fits the cell the list gives it, so no
// text ends in "...". Pictures of the lists' ends complete the ones of
// their starts that ExplorerDialogsTest writes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "CfgExplorerDlgs.h"
#include "DialogFixture.h"
#include "MyDlg.h"
#include "NScreen.h"
#include "TempFolder.h"
#include "TvDialogTemplate.h"
#include "TvSettings.h"
#include "WindowCapture.h"

using namespace cfgtest;

namespace {

// Every named or valued row fits its cell; the lists are long enough to tell.
void ExpectRowsWhole(const NValueList& list, const char* where) {
  int checked = 0;
  EXPECT_EQ(RowsCut(list, &checked), std::vector<std::string>{}) << where;
  EXPECT_GT(checked, 20) << where;
}

class RowFitTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ClearConfigSettings();
    NSetScreenDpi(GetParam());
    tv::SetDialogTemplateDpi(GetParam());
  }
  void TearDown() override {
    NSetScreenDpi(96);
    tv::SetDialogTemplateDpi(96);
    ClearConfigSettings();
  }
  template <class Dialog>
  std::unique_ptr<Dialog> Open() {
    auto dialog = std::make_unique<Dialog>(GetModuleHandleW(nullptr), folder_.Path());
    EXPECT_TRUE(dialog->CreateModelessDialog(nullptr));
    ShowWindow(dialog->Handle(), SW_SHOW);
    Pump();
    return dialog;
  }
  // The list scrolled to its end, for a person to look at.
  void ShotOfEnd(HWND dialog, const NValueList& list, const std::wstring& name) {
    SendMessageW(list.Window(), LB_SETTOPINDEX, list.RowCount() - 1, 0);
    Pump();
    PlaceOnScreen(dialog);
    EXPECT_TRUE(WriteWindowPng(dialog, tvtest::ScreenshotPath(name + L"_end", GetParam())));
  }
  tvtest::TempFolder folder_{L"tvconfig_rowfit"};
};

TEST_P(RowFitTest, OptionsTabRowsReadWhole) {
  auto dialog = Open<MyDlg>();
  dialog->Tabs().Show(2);
  Pump();
  ExpectRowsWhole(dialog->Options().List(), "options");
  if (GetParam() == 96) ShotOfEnd(dialog->Handle(), dialog->Options().List(), L"config_options");
  SendMessageW(dialog->Handle(), WM_COMMAND, IDCANCEL, 0);
  Pump();
}

TEST_P(RowFitTest, ColumnsDialogRowsReadWhole) {
  tv::WriteSettingText(tv::setting::ColumnsAllowed, std::wstring(L"Length\r_USR_Mood"));
  auto dialog = Open<tv::CfgColumnsDlg>();
  ExpectRowsWhole(dialog->List(), "columns");
  ShotOfEnd(dialog->Handle(), dialog->List(), L"config_columns");
  SendMessageW(dialog->Handle(), WM_COMMAND, IDCANCEL, 0);
  Pump();
}

TEST_P(RowFitTest, PopupDialogRowsReadWhole) {
  auto dialog = Open<tv::CfgPopupDlg>();
  ExpectRowsWhole(dialog->List(), "pop-up");
  ShotOfEnd(dialog->Handle(), dialog->List(), L"config_popup");
  SendMessageW(dialog->Handle(), WM_COMMAND, IDCANCEL, 0);
  Pump();
}

INSTANTIATE_TEST_SUITE_P(Dpi, RowFitTest, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
