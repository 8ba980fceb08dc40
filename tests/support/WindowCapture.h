// Pictures of windows as the screen shows them, and the screenshots a window
// test leaves in the build tree (<build>\tests\screenshots\<name>_<dpi>.png)
// for a person to look at.
#pragma once
#include <windows.h>

#include <string>

#include "Picture.h"

namespace tvtest {

// The pixels of a screen rectangle; empty when it cannot be read.
Picture CaptureScreen(const RECT& area);
// The window (its frame included) after it was placed fully on the screen and redrawn.
Picture CaptureWindow(HWND window);

// <tests folder>\screenshots\<name>_<dpi>.png (the folder is made).
std::wstring ScreenshotPath(const std::wstring& name, int dpi);
bool WritePng(const Picture& picture, const std::wstring& path);
bool ReadPng(const std::wstring& path, Picture& picture);

}  // namespace tvtest
