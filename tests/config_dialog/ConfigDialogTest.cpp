// The configuration dialog and its options tab hosted in this process under
// Xvfb: driven by messages and key presses on the value list, checked by
// the rows shown and the registry written.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "CommonControls.h"
#include "DialogFixture.h"
#include "MyDlg.h"
#include "NScreen.h"
#include "TvOptionRows.h"
#include "TvRegistry.h"
#include "TvSettings.h"
#include "WindowWatch.h"

using namespace cfgtest;
namespace s = tv::setting;

namespace {

class ConfigDialogTest : public ::testing::Test {
 protected:
  // Common controls are registered before any dialog creates its tab and list controls. The
  // settings are cleared so each test starts from the default values.
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ClearConfigSettings();
  }
  void TearDown() override {
    // The dialog is destroyed before the settings are cleared, so the next test begins with no
    // window and an empty settings store.
    dialog_.reset();
    ClearConfigSettings();
  }
  // Each call replaces dialog_, which destroys any earlier dialog. Pumping lets the dialog paint
  // and fill its rows before the on-screen check and before the tests read rows.
  MyDlg& Open() {
    dialog_ = std::make_unique<MyDlg>(GetModuleHandleW(nullptr), BinFolder());
    EXPECT_TRUE(dialog_->CreateModelessDialog(nullptr));
    ShowWindow(dialog_->Handle(), SW_SHOW);
    Pump();
    EXPECT_TRUE(FullyOnScreen(dialog_->Handle()));
    return *dialog_;
  }
  NValueList& List() { return dialog_->Options().List(); }
  int Row(const std::wstring& name) { return RowNamed(List(), name); }
  // Tests whether the handle saved before the last command or close is still a window. The dialog
  // may destroy itself while handling those messages, so dialog_->Handle() is not read afterwards.
  bool Gone() { return !IsWindow(window_); }
  void Command(int id) {
    window_ = dialog_->Handle();
    // SendMessageW runs the handler before returning. Pump then drains whatever that handler
    // posted.
    SendMessageW(window_, WM_COMMAND, id, 0);
    Pump();
  }
  void CloseBox() {
    window_ = dialog_->Handle();
    SendMessageW(window_, WM_CLOSE, 0, 0);
    Pump();
  }

  std::unique_ptr<MyDlg> dialog_;
  HWND window_ = nullptr;
};

TEST_F(ConfigDialogTest, ThreePagesInOrderAndTheTabsSwitchThem) {
  MyDlg& dialog = Open();
  wchar_t caption[64] = {};
  GetWindowTextW(dialog.Handle(), caption, 64);
  EXPECT_STREQ(L"Tonvera Configuration", caption);
  // The dialog must carry the context help button in its extended style.
  EXPECT_NE(0, GetWindowLongW(dialog.Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  HWND tab = GetDlgItem(dialog.Handle(), 1001);
  ASSERT_NE(nullptr, tab);
  ASSERT_EQ(3, TabCtrl_GetItemCount(tab));
  const wchar_t* titles[] = {L"Versions", L"Codecs", L"Tunemill"};
  for (int i = 0; i < 3; ++i) {
    wchar_t text[32] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    TabCtrl_GetItem(tab, i, &item);
    EXPECT_STREQ(titles[i], text);
  }
  EXPECT_EQ(0, TabCtrl_GetCurSel(tab));
  EXPECT_TRUE(IsWindowVisible(dialog.Tabs().Page(0)->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Options().Handle()));
  TabCtrl_SetCurSel(tab, 2);
  // TabCtrl_SetCurSel does not notify the parent, so TCN_SELCHANGE is sent by hand. That makes the
  // dialog show page 2, the options page, and hide pages 0 and 1.
  NMHDR change = {tab, 1001, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(dialog.Handle(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&change));
  Pump();
  EXPECT_TRUE(IsWindowVisible(dialog.Options().Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Tabs().Page(0)->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Tabs().Page(1)->Handle()));
  // The pages are white.
  HDC dc = GetDC(dialog.Options().Handle());
  // After a full invalidate, erase and immediate update of every child, the pixel two in from the
  // options page's bottom right corner must be white.
  RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT client = {};
  GetClientRect(dialog.Options().Handle(), &client);
  EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, client.right - 2, client.bottom - 2));
  ReleaseDC(dialog.Options().Handle(), dc);
  Command(IDCANCEL);
}

TEST_F(ConfigDialogTest, CancelWritesNothingAndTheCloseBoxWritesEveryRow) {
  Open();
  const int convertTo = Row(L"'Convert To' on Right Click Menu");
  ASSERT_GE(convertTo, 0);
  // With no settings stored, this row starts checked.
  EXPECT_TRUE(List().IsChecked(convertTo));
  ToggleRow(List(), convertTo);
  EXPECT_FALSE(List().IsChecked(convertTo));
  Command(IDCANCEL);
  EXPECT_TRUE(Gone());
  EXPECT_FALSE(tv::SettingExists(s::TvxNoConvTo));
  // Cancel writes neither the changed row nor any untouched one.
  EXPECT_FALSE(tv::SettingExists(s::UnitsTime));

  Open();
  ToggleRow(List(), Row(L"'Convert To' on Right Click Menu"));
  // The close box saves. After unchecking, the stored value is 1, so this setting stores the
  // inverse of the check mark.
  CloseBox();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(1u, tv::ReadSetting(s::TvxNoConvTo));
  // Every row with a link is written, changed or not, and "Debug" by its marker.
  for (const tv::SettingDef* def : {&s::TvxNoEditTag, &s::TvxFolderBC, &s::TvxNoInfoTips, &s::TvxNoExplorerColumns,
                                    &s::TvxNoExpProp, &s::NoInternetForTV, &s::CDProxy, &s::CDCDDBProxyServer,
                                    &s::CDCDDBProxyPort, &s::CDCDDBProxyUser, &s::CDCDDBProxyPass,
                                    &s::TvxProfFreqConversion, &s::Debug, &s::UnitsTime, &s::UnitsFileSize,
                                    &s::UnitsChannels, &s::UnitsBitRate, &s::UnitsFreq, &s::TvxNoCDDvdDatHelper}) {
    EXPECT_TRUE(tv::SettingExists(*def)) << def->name;
  }
  // Untouched rows are written too: a checked inverse row stores 0, and the unchecked Debug row
  // stores 0.
  EXPECT_EQ(0u, tv::ReadSetting(s::TvxNoEditTag));
  EXPECT_EQ(0u, tv::ReadSetting(s::Debug));
}

TEST_F(ConfigDialogTest, OkStoresSetAsEmptyTheUnitsIndexAndDebug) {
  tv::WriteSetting(s::UnitsTime, 2);
  Open();
  const int address = Row(tv::kRowProxyAddress);
  const int port = Row(tv::kRowProxyPort);
  // An empty proxy text is shown as "<set>".
  EXPECT_EQ(L"<set>", List().Row(address)->value);
  const int time = Row(L"Time :");
  EXPECT_EQ(L"xx:xx:xx  :  00:13:45", List().Row(time)->value);
  // Stored UnitsTime 2 selects drop-list entry 2, and the stored value is that index.
  EXPECT_EQ(2, List().DropListIndex(time));
  List().SetRowValue(port, L"<set>");  // as typed
  List().SetDropListIndex(4, time);
  ToggleRow(List(), Row(L"Tunemill Debug"));
  Command(IDOK);
  EXPECT_TRUE(Gone());
  bool ok = false;
  EXPECT_EQ(L"", tv::ReadSettingText(s::CDCDDBProxyServer, &ok));
  EXPECT_TRUE(ok);
  // A port typed as "<set>" is stored as empty text, and ok reports that the value exists.
  EXPECT_EQ(L"", tv::ReadSettingText(s::CDCDDBProxyPort, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(4u, tv::ReadSetting(s::UnitsTime));
  EXPECT_EQ(1u, tv::ReadSetting(s::Debug));
}

TEST_F(ConfigDialogTest, ProxyRowsGreyWithoutInternetAccess) {
  tv::WriteSetting(s::NoInternetForTV, 1);
  Open();
  // With NoInternetForTV at 1, the internet row is unchecked, the proxy row is greyed, and so are
  // its four detail rows.
  const int internet = Row(tv::kRowInternet);
  const int proxy = Row(tv::kRowProxy);
  const int details[] = {Row(tv::kRowProxyAddress), Row(tv::kRowProxyPort), Row(tv::kRowProxyUser),
                         Row(tv::kRowProxyPassword)};
  EXPECT_FALSE(List().IsChecked(internet));
  EXPECT_TRUE(List().Row(proxy)->disabled);
  for (int row : details) EXPECT_TRUE(List().Row(row)->disabled);
  ToggleRow(List(), internet);
  // Checking internet access frees only the proxy row. The detail rows stay grey until the proxy
  // row itself is checked.
  EXPECT_FALSE(List().Row(proxy)->disabled);
  for (int row : details) EXPECT_TRUE(List().Row(row)->disabled);
  ToggleRow(List(), proxy);
  for (int row : details) EXPECT_FALSE(List().Row(row)->disabled);
  Command(IDOK);
  EXPECT_EQ(0u, tv::ReadSetting(s::NoInternetForTV));
  EXPECT_EQ(1u, tv::ReadSetting(s::CDProxy));
}

TEST_F(ConfigDialogTest, AutoDetectTakesTheNamedHttpProxy) {
  InternetSettings internet;
  // Auto Detect takes the part after "http=" up to the separator and splits it at the colon into
  // address and port. The https entry is ignored.
  internet.Set(L"http=proxy.example:8080;https=secure.example:443");
  tv::WriteSettingText(s::CDCDDBProxyUser, L"kept-user");
  tv::WriteSettingText(s::CDCDDBProxyPass, L"kept-pass");
  Open();
  const int proxy = Row(tv::kRowProxy);
  ASSERT_FALSE(List().IsChecked(proxy));
  PressRowButton(List(), proxy);
  EXPECT_TRUE(List().IsChecked(proxy));
  EXPECT_EQ(L"proxy.example", List().Row(Row(tv::kRowProxyAddress))->value);
  EXPECT_EQ(L"8080", List().Row(Row(tv::kRowProxyPort))->value);
  // The user name and password are asked on a connection handle; Wine answers
  // neither there, and a question not answered leaves the rows as they were.
  EXPECT_EQ(L"kept-user", List().Row(Row(tv::kRowProxyUser))->value);
  EXPECT_EQ(L"kept-pass", List().Row(Row(tv::kRowProxyPassword))->value);
  // Auto Detect checks the proxy switch, which frees the detail rows.
  EXPECT_FALSE(List().Row(Row(tv::kRowProxyAddress))->disabled);

  // Without a colon: the rows keep their values and the switch is cleared.
  internet.Set(L"proxyonly");
  PressRowButton(List(), proxy);
  EXPECT_FALSE(List().IsChecked(proxy));
  EXPECT_EQ(L"proxy.example", List().Row(Row(tv::kRowProxyAddress))->value);
  EXPECT_TRUE(List().Row(Row(tv::kRowProxyAddress))->disabled);
  Command(IDCANCEL);
}

TEST_F(ConfigDialogTest, AdvancedWritesTheSwitchFirstAndReadsItBack) {
  Open();
  const int columns = Row(tv::kRowColumns);
  ToggleRow(List(), columns);  // unchecked in the tab
  ASSERT_FALSE(List().IsChecked(columns));
  bool masterShownUnchecked = false, masterSelected = false;
  // Acts inside the detail dialog's own modal loop once it shows, its rows filled.
  tvtest::WhenShown(L"Tonvera Configuration: Explorer Columns Advanced", [&](HWND window) {
    masterShownUnchecked = tv::ReadSetting(s::TvxNoExplorerColumns) == 1;
    // Check the master switch there and save.
    HWND list = tvtest::FindListBoxWith(window, tv::kRowColumns);
    masterSelected = tvtest::SelectValueListRowByKeys(list, tvtest::ListBoxFind(list, tv::kRowColumns));
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(window, WM_COMMAND, IDOK, 0);
  });
  PressRowButton(List(), columns);
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_TRUE(masterShownUnchecked);
  EXPECT_TRUE(masterSelected);
  // OK in the detail dialog wrote 0 and ColumnsAllowed, and the tab read the switch back, so its
  // row becomes checked again.
  EXPECT_EQ(0u, tv::ReadSetting(s::TvxNoExplorerColumns));
  EXPECT_TRUE(List().IsChecked(columns));
  EXPECT_TRUE(tv::SettingExists(s::ColumnsAllowed));

  // Cancel in the pop-up dialog: the switch the tab wrote stays.
  const int tips = Row(tv::kRowInfoTips);
  // Unchecking the row before Advanced makes the tab write TvxNoInfoTips as 1. Cancel in the
  // pop-up dialog keeps that value, leaves the row unchecked, and writes no PopupAllowed.
  ToggleRow(List(), tips);
  tvtest::WhenShown(L"Tonvera Configuration: Pop-up Information Advanced",
                    [](HWND window) { SendMessageW(window, WM_COMMAND, IDCANCEL, 0); });
  PressRowButton(List(), tips);
  EXPECT_TRUE(tvtest::Acted());
  EXPECT_EQ(1u, tv::ReadSetting(s::TvxNoInfoTips));
  EXPECT_FALSE(List().IsChecked(tips));
  EXPECT_FALSE(tv::SettingExists(s::PopupAllowed));
  Command(IDCANCEL);
}

}  // namespace
