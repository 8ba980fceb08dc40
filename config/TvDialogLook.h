// The look every TvConfig dialog shares: icons from resource 102, centred on
// the screen, and a background drawn once into a bitmap of the window's size
// (a grey-to-white horizontal gradient with more than 65 536 colours, else a
// flat fill) and copied on every erase. Tab pages fill white instead.
#pragma once
#include <windows.h>

#include "NGdi.h"
#include "NWindow.h"

namespace tv {

class clDialogLook {
 public:
  void Apply(NWindow& dialog, HINSTANCE resources);
  // Copies the background into `dc`; draws it first when missing or the size changed.
  void Erase(HWND window, HDC dc);

 private:
  NBitmap background_;
  int width_ = 0;
  int height_ = 0;
};

// A tab page: a child dialog with a white background.
class clWhitePage : public NWindow {
 public:
  void OnEraseBackground(HDC dc) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};

}  // namespace tv
