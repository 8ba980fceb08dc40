// TvConfig.exe run without an option, driven from outside as a user would
// (keys on its options list, its row buttons, its close box) and checked by
// the rows it shows and the registry it writes; the named event
// "evtTvClose" set by another process ends it without saving (and is reset
// afterwards).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "ChildProcess.h"
#include "CommonControls.h"
#include "DialogFixture.h"
#include "TextBytes.h"
#include "TvOptionRows.h"
#include "TvRegistry.h"
#include "TvSettings.h"

using namespace cfgtest;
namespace s = tv::setting;

namespace {

constexpr const wchar_t* kCaption = L"Tonvera Configuration";
constexpr const wchar_t* kConvertToRow = L"'Convert To' on Right Click Menu";

struct WindowOfProcess {
  DWORD process;
  const wchar_t* caption;
  HWND found;
};

// A shown dialog of the given process with this caption; null when none.
HWND FindDialogOf(DWORD process, const wchar_t* caption) {
  WindowOfProcess search = {process, caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<WindowOfProcess*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        if (owner != s->process || !IsWindowVisible(window) || lstrcmpW(text, s->caption) != 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ConfigRun {
 public:
  ConfigRun() : child_(Options()) {}
  bool Started() const { return child_.Started(); }
  // The dialog once its options list is filled; null when it never came.
  HWND WaitForDialog() {
    HWND dialog = nullptr;
    PumpUntil([&] {
      dialog = FindDialogOf(child_.Id(), kCaption);
      return dialog && tvtest::FindListBoxWith(dialog, kConvertToRow);
    }, 60000);
    return dialog;
  }
  HWND WaitForDialog(const wchar_t* caption) {
    HWND dialog = nullptr;
    PumpUntil([&] { return (dialog = FindDialogOf(child_.Id(), caption)) != nullptr; }, 30000);
    return dialog;
  }
  bool WaitEnded() {
    const tvtest::ChildResult result = child_.Finish();
    return result.finished && result.exitCode == 0;
  }

 private:
  static tvtest::ChildOptions Options() {
    tvtest::ChildOptions options;
    options.program = tvtest::BinPath(L"TvConfig.exe");
    // The dialog is of the message boxes' window class: the runner must not close it.
    options.closeMessageBoxes = false;
    options.safetyLimitMs = 90000;
    return options;
  }
  tvtest::clChild child_;
};

// Keys on the options list of the other process, as a user presses them.
void PressSpaceOn(HWND list, const wchar_t* row) {
  EXPECT_TRUE(tvtest::SelectValueListRowByKeys(list, tvtest::ListBoxFind(list, row))) << tvtest::Narrow(row);
  SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
}
// The selected row's button (posted: it may run a modal dialog there).
void ClickRowButton(HWND list, const wchar_t* row, const wchar_t* button) {
  EXPECT_TRUE(tvtest::SelectValueListRowByKeys(list, tvtest::ListBoxFind(list, row))) << tvtest::Narrow(row);
  // The one shown on the row: the buttons of rows passed on the way may still
  // exist, hidden. (The options page itself is hidden behind the first tab.)
  HWND found = nullptr;
  PumpUntil([&] {
    found = nullptr;
    while ((found = FindWindowExW(list, found, L"Button", button)) != nullptr &&
           !(GetWindowLongW(found, GWL_STYLE) & WS_VISIBLE)) {
    }
    return found != nullptr;
  }, 5000);
  ASSERT_NE(nullptr, found) << tvtest::Narrow(button);
  PostMessageW(found, BM_CLICK, 0, 0);
}

class ConfigRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearConfigSettings(); }
  void TearDown() override { ClearConfigSettings(); }
};

TEST_F(ConfigRunTest, TheOptionsTabOfARealRun) {
  InternetSettings internet;
  struct Case {
    const char* what;
    std::function<void()> before;
    std::vector<const wchar_t*> shown;  // rows of the options list, as its list box holds them
    std::function<void(ConfigRun&, HWND list)> drive;
    std::function<void()> check;  // after the close box
  };
  const Case cases[] = {
      {"an empty proxy address and port show <set> and store the empty text; UnitsTime 2; row 3 unchecked",
       [] { tv::WriteSetting(s::UnitsTime, 2); },
       {L"Address: <set>", L"Port: <set>", L"Time :: xx:xx:xx  :  00:13:45"},
       [](ConfigRun&, HWND list) { PressSpaceOn(list, kConvertToRow); },
       [] {
         bool ok = false;
         EXPECT_EQ(1u, tv::ReadSetting(s::TvxNoConvTo));
         EXPECT_EQ(L"", tv::ReadSettingText(s::CDCDDBProxyServer, &ok));
         EXPECT_TRUE(ok);
         EXPECT_EQ(L"", tv::ReadSettingText(s::CDCDDBProxyPort, &ok));
         EXPECT_TRUE(ok);
         EXPECT_EQ(2u, tv::ReadSetting(s::UnitsTime));
       }},
      {"without internet access the proxy row is grey: Space does nothing",
       [] { tv::WriteSetting(s::NoInternetForTV, 1); },
       {},
       [](ConfigRun&, HWND list) { PressSpaceOn(list, tv::kRowProxy); },
       [] {
         EXPECT_EQ(1u, tv::ReadSetting(s::NoInternetForTV));
         EXPECT_EQ(0u, tv::ReadSetting(s::CDProxy));
       }},
      {"checking internet access frees the proxy row",
       [] { tv::WriteSetting(s::NoInternetForTV, 1); },
       {},
       [](ConfigRun&, HWND list) {
         PressSpaceOn(list, tv::kRowInternet);
         PressSpaceOn(list, tv::kRowProxy);
       },
       [] {
         EXPECT_EQ(0u, tv::ReadSetting(s::NoInternetForTV));
         EXPECT_EQ(1u, tv::ReadSetting(s::CDProxy));
       }},
      {"Auto Detect takes the named http proxy of the internet settings",
       [&internet] {
         internet.Set(L"http=proxy.example:8080 https=secure.example:443");
         tv::WriteSettingText(s::CDCDDBProxyUser, L"kept-user");
         tv::WriteSettingText(s::CDCDDBProxyPass, L"kept-pass");
       },
       {L"Username: kept-user"},
       [](ConfigRun&, HWND list) { ClickRowButton(list, tv::kRowProxy, L"Auto Detect"); },
       [] {
         EXPECT_EQ(1u, tv::ReadSetting(s::CDProxy));
         EXPECT_EQ(L"proxy.example", tv::ReadSettingText(s::CDCDDBProxyServer));
         EXPECT_EQ(L"8080", tv::ReadSettingText(s::CDCDDBProxyPort));
         // Wine answers no proxy user name or password: the rows keep theirs.
         EXPECT_EQ(L"kept-user", tv::ReadSettingText(s::CDCDDBProxyUser));
         EXPECT_EQ(L"kept-pass", tv::ReadSettingText(s::CDCDDBProxyPass));
       }},
      {"Advanced writes the switch, the columns dialog checks it, the tab reads it back",
       [] {},
       {},
       [](ConfigRun& run, HWND list) {
         PressSpaceOn(list, tv::kRowColumns);  // unchecked in the tab
         ClickRowButton(list, tv::kRowColumns, L"Advanced");
         HWND columns = run.WaitForDialog(L"Tonvera Configuration: Explorer Columns Advanced");
         ASSERT_NE(nullptr, columns);
         EXPECT_EQ(1u, tv::ReadSetting(s::TvxNoExplorerColumns));  // written before the dialog
         HWND detail = tvtest::FindListBoxWith(columns, tv::kRowColumns);
         PressSpaceOn(detail, tv::kRowColumns);
         SendMessageW(columns, WM_COMMAND, IDOK, 0);
       },
       [] {
         EXPECT_EQ(0u, tv::ReadSetting(s::TvxNoExplorerColumns));
         EXPECT_TRUE(tv::SettingExists(s::ColumnsAllowed));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearConfigSettings();
    c.before();
    ConfigRun run;
    ASSERT_TRUE(run.Started());
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(FullyOnScreen(dialog));
    HWND list = tvtest::FindListBoxWith(dialog, kConvertToRow);
    for (const wchar_t* row : c.shown) EXPECT_GE(tvtest::ListBoxFind(list, row), 0) << tvtest::Narrow(row);
    c.drive(run, list);
    PostMessageW(dialog, WM_CLOSE, 0, 0);  // the close box saves
    ASSERT_TRUE(run.WaitEnded());
    c.check();
  }
}

TEST_F(ConfigRunTest, TheCloseEventEndsTheDialogWithoutSaving) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, L"evtTvClose");
  ASSERT_NE(nullptr, event);
  ConfigRun run;
  ASSERT_TRUE(run.Started());
  ASSERT_NE(nullptr, run.WaitForDialog());
  SetEvent(event);
  ASSERT_TRUE(run.WaitEnded());
  EXPECT_FALSE(tv::SettingExists(s::TvxNoConvTo));
  EXPECT_FALSE(tv::SettingExists(s::UnitsFreq));
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(event, 0));  // reset by the program
  CloseHandle(event);
}

}  // namespace
