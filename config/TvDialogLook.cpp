/*
 * Gives dialogs the shared icons, centres them and paints their background from a cached bitmap.
 * Tab pages and their static controls get a white background instead. clDialogLook keeps the
 * bitmap and its size between Erase calls, so the gradient is drawn again only after the client
 * size changes.
 */
#include "TvDialogLook.h"

#include "TvConfigResource.h"

namespace tv {

void clDialogLook::Apply(NWindow& dialog, HINSTANCE resources) {
  auto load = [resources](int size) {
    return static_cast<HICON>(
        LoadImageW(resources, MAKEINTRESOURCEW(IDI_TV_CONFIG), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  };
  HICON big = load(GetSystemMetrics(SM_CXICON));
  HICON small = load(GetSystemMetrics(SM_CXSMICON));
  dialog.SetIcons(big, small);  // copies
  if (big) DestroyIcon(big);
  if (small) DestroyIcon(small);
  dialog.CentreOnDesktop();
}

void clDialogLook::Erase(HWND window, HDC dc) {
  RECT client = {};
  GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  // A minimised or empty window has no area to paint, and a bitmap of zero size cannot be created.
  if (width <= 0 || height <= 0) return;
  NMemoryDC memory(dc);
  if (!background_ || width != width_ || height != height_) {
    // The bitmap is made compatible with the window's DC, not the memory DC, so it has the
    // screen's colour depth rather than being monochrome.
    background_.Reset(CreateCompatibleBitmap(dc, width, height));
    width_ = width;
    height_ = height;
    NSelect bitmap(memory.Get(), background_.Get());
    const int colourBits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    if (colourBits > 16) {
      // One vertical line per pixel column, RGB(200,200,200) at the left to white at the right.
      for (int x = 0; x < width; ++x) {
        // Example for width 300: x = 0 gives 200, and x = 299 gives 200 + 55*299/299 = 255. A
        // one-pixel-wide window divides by 1 and stays at 200.
        const int level = 200 + (55 * x) / (width > 1 ? width - 1 : 1);
        NBrush brush(CreateSolidBrush(RGB(level, level, level)));
        RECT line = {x, 0, x + 1, height};
        FillRect(memory.Get(), &line, brush.Get());
      }
    } else {
      FillRect(memory.Get(), &client, GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  // The selection made while drawing ended with the if block, so the bitmap is selected again for
  // the copy to the window.
  NSelect bitmap(memory.Get(), background_.Get());
  BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void clWhitePage::OnEraseBackground(HDC dc) {
  RECT client = {};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LRESULT clWhitePage::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) {
  // For these messages the white stock brush paints the page and static controls, and SetBkColor
  // makes text cells white too. Other messages leave handled unchanged and return 0.
  if (message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC) {
    SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
    handled = true;
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  return 0;
}

}  // namespace tv
