// Loading the page's pictures for the screen's resolution: bitmaps drawn for
// 144 dpi carry their id + kTvHighDpiResource and are taken from 132 dpi up.
#pragma once
#include <windows.h>

namespace tv {

HBITMAP LoadDpiBitmap(HINSTANCE instance, int id);
// An icon of `size` x `size` pixels from a multi-size icon resource.
HICON LoadSizedIcon(HINSTANCE instance, int id, int size);

}  // namespace tv
