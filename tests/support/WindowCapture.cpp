/*
 * Copies screen pixels into a Picture through a 32-bit top-down DIB section. It captures a window
 * after moving it fully onto the screen and redrawing it, and it saves and loads pictures as PNG,
 * with screenshots going to a subfolder of the tests folder.
 */
#include "WindowCapture.h"

#include <vector>

#include "FileBytes.h"
#include "ProgramPaths.h"
#include "WindowPump.h"
#include "WindowScreen.h"

namespace tvtest {

Picture CaptureScreen(const RECT& area) {
  Picture picture;
  const int width = area.right - area.left, height = area.bottom - area.top;
  // An empty or inverted rectangle returns an empty picture before any GDI object is made.
  if (width <= 0 || height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top, so DIB pixel i maps straight to picture index i.
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
      // Makes sure the blit has reached the DIB memory before the bits are read.
      GdiFlush();
      picture.width = width;
      picture.height = height;
      picture.pixels.resize(size_t(width) * size_t(height));
      const unsigned char* p = static_cast<const unsigned char*>(bits);
      // The DIB holds blue, green, red and an unused byte per pixel, so the first three go to Rgb
      // in reverse order.
      for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = Rgb(p[4 * i + 2], p[4 * i + 1], p[4 * i]);
    }
    // The bitmap is deselected before DeleteObject, because GDI does not delete a bitmap still
    // selected into a DC.
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

Picture CaptureWindow(HWND window) {
  if (!PlaceOnScreen(window)) return Picture();
  // Repaints the frame and all children synchronously, then pumps their follow-ups, so the capture
  // shows the current content; a window larger than the screen yields an empty picture.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT rect = {};
  GetWindowRect(window, &rect);
  return CaptureScreen(rect);
}

std::wstring ScreenshotPath(const std::wstring& name, int dpi) {
  const std::wstring folder = TestsFolder() + L"screenshots\\";
  // A failure because the folder already exists is ignored; for name "main" and dpi 144 the file
  // is screenshots\main_144.png.
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + name + L"_" + std::to_wstring(dpi) + L".png";
}

bool WritePng(const Picture& picture, const std::wstring& path) {
  if (picture.Empty()) return false;
  const std::string bytes = EncodePng(picture);
  // An empty encoding counts as failure, and then no file is written.
  return !bytes.empty() && WriteFileBytes(path, bytes);
}

bool ReadPng(const std::wstring& path, Picture& picture) { return DecodePng(ReadFileBytes(path), picture); }

}  // namespace tvtest
