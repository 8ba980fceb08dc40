// TvConfig.exe run without an option: the dialog shows, its close box saves,
// and the named event "evtTvClose" set by another process ends it without
// saving (and is reset afterwards).
#include <gtest/gtest.h>
#include <windows.h>

#include "DialogFixture.h"
#include "TvSettings.h"

using namespace cfgtest;
namespace s = tv::setting;

namespace {

class ConfigRun {
 public:
  ConfigRun() {
    STARTUPINFOW startup = {sizeof(startup)};
    std::wstring command = L"\"" TV_CONFIG_EXE L"\"";
    started_ = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
  }
  ~ConfigRun() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  HWND WaitForDialog() {
    HWND dialog = nullptr;
    PumpUntil([&] { return (dialog = FindWindowW(L"#32770", L"Tonvera Configuration")) != nullptr; }, 60000);
    return dialog;
  }
  bool WaitEnded(DWORD ms = 60000) { return started_ && WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0; }
  bool Started() const { return started_ != FALSE; }

 private:
  PROCESS_INFORMATION info_ = {};
  BOOL started_ = FALSE;
};

class ConfigRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearConfigSettings(); }
  void TearDown() override { ClearConfigSettings(); }
};

TEST_F(ConfigRunTest, TheCloseBoxSavesTheOptions) {
  ConfigRun run;
  ASSERT_TRUE(run.Started());
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(nullptr, dialog);
  EXPECT_TRUE(FullyOnScreen(dialog));
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(run.WaitEnded());
  bool ok = false;
  EXPECT_EQ(0u, tv::ReadSetting(s::TvxNoConvTo, &ok));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(tv::SettingExists(s::UnitsFreq));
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
