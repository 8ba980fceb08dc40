/*
 * Picks between normal and high-dpi bitmap resources and loads icons at a requested size.
 */
#include "TvPageResources.h"

#include "NScreen.h"
#include "TvxShellPagesResource.h"

namespace tv {

HBITMAP LoadDpiBitmap(HINSTANCE instance, int id) {
  // From 132 dpi up the high-dpi bitmap is tried first. If that resource is missing, the normal
  // one is loaded instead.
  if (NScreenDpi() >= 132) {
    if (HBITMAP large = static_cast<HBITMAP>(
            LoadImageW(instance, MAKEINTRESOURCEW(id + kTvHighDpiResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
      return large;
  }
  return static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HICON LoadSizedIcon(HINSTANCE instance, int id, int size) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace tv
