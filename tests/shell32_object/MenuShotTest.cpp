// The two items as the platform draws them in an open context menu, written
// as <build>/tests/screenshots/shellmenu_96.png to be looked at.
#include "ShellObjectFixture.h"  // <windows.h> first

#include <atomic>
#include <thread>

#include "WindowCapture.h"

namespace {

using TvxMenuShotTest = TvxShellTest;

TEST_F(TvxMenuShotTest, OpenMenuShowsBothItemsWithTheirBitmaps) {
  IContextMenu* context = MenuFor({L"one.wav"});
  ASSERT_NE(context, nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Open");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, 2, "Properties");
  ASSERT_EQ(HRESULT_CODE(context->QueryContextMenu(menu, 1, 100, 200, CMF_NORMAL)), 2);

  HWND owner = CreateWindowExW(0, L"STATIC", L"menu owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  SetForegroundWindow(owner);
  std::atomic<bool> shot{false};
  std::thread watcher([&] {
    for (int i = 0; i < 200; ++i) {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (popup && IsWindowVisible(popup)) {
        Sleep(400);
        RECT area = {};
        GetWindowRect(popup, &area);
        shot = tvtest::WritePng(tvtest::CaptureScreen(area), tvtest::ScreenshotPath(L"shellmenu", 96));
        break;
      }
      Sleep(25);
    }
    PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
    Sleep(500);
    PostMessageW(owner, WM_CANCELMODE, 0, 0);
  });
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 20, 20, 0, owner, nullptr);
  watcher.join();
  EXPECT_TRUE(shot);
  DestroyWindow(owner);
  DestroyMenu(menu);
  context->Release();
}

}  // namespace
