// The two items as the platform draws them in an open context menu, written
// as <build>/tests/shellmenu_96.bmp to be looked at.
#include "ShellObjectFixture.h"  // <windows.h> first

#include <atomic>
#include <thread>

namespace {

using TvxMenuShotTest = TvxShellTest;

// Returns false for an empty or inverted rectangle or when GetDIBits reads fewer rows; otherwise
// it writes a bottom-up 24-bit BMP, because biHeight is positive.
bool WriteScreenArea(const RECT& area, const std::wstring& path) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP shot = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, shot);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // The bitmap is deselected first, because GetDIBits requires a bitmap that is not selected into
  // a device context.
  SelectObject(memory, old);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Rows are padded to 4 bytes, for example a width of 101 gives 303 bytes rounded up to 304.
  const int stride = (width * 3 + 3) & ~3;
  std::string pixels(size_t(stride) * height, '\0');
  const bool got = GetDIBits(memory, shot, 0, height, &pixels[0], reinterpret_cast<BITMAPINFO*>(&info),
                             DIB_RGB_COLORS) == height;
  DeleteObject(shot);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!got) return false;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  // A 24-bit image has no color table, so the pixels follow the two headers directly.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = DWORD(file.bfOffBits + pixels.size());
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes += pixels;
  return WriteFileText(path, bytes);
}

TEST_F(TvxMenuShotTest, OpenMenuShowsBothItemsWithTheirBitmaps) {
  IContextMenu* context = MenuFor({L"one.wav"});
  ASSERT_NE(context, nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Open");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, 2, "Properties");
  // The items go in at position 1, after "Open", with ids from 100; HRESULT_CODE of the result
  // gives the number added, here 2.
  ASSERT_EQ(HRESULT_CODE(context->QueryContextMenu(menu, 1, 100, 200, CMF_NORMAL)), 2);

  HWND owner = CreateWindowExW(0, L"STATIC", L"menu owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  SetForegroundWindow(owner);
  std::atomic<bool> shot{false};
  // TrackPopupMenu blocks in its modal loop, so another thread waits for the menu window (class
  // "#32768") for up to 200 × 25 ms and allows 400 ms for drawing before taking the shot.
  std::thread watcher([&] {
    for (int i = 0; i < 200; ++i) {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (popup && IsWindowVisible(popup)) {
        Sleep(400);
        RECT area = {};
        GetWindowRect(popup, &area);
        shot = WriteScreenArea(area, BinDir() + L"..\\tests\\shellmenu_96.bmp");
        break;
      }
      Sleep(25);
    }
    // Escape ends the menu normally; WM_CANCELMODE follows 500 ms later in case the menu loop is
    // still running.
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
