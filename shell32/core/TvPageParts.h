// What the file pages and the tag window share: dialog units of their own
// font, the row of picture buttons that call one of the page's operations,
// and the reading thread started below normal priority.
#pragma once
#include <windows.h>

#include "NButton.h"
#include "NButtonGroup.h"
#include "TvThread.h"

namespace tv {

// Dialog units of `dialog` in pixels.
int DialogUnitsX(HWND dialog, int x);
int DialogUnitsY(HWND dialog, int y);

// A page button that calls one of the page's operations on a left click.
template <class Page>
class TvPageButton : public NButton {
 public:
  TvPageButton(Page& page, void (Page::*action)()) : m_page(page), m_action(action) {}
  void Click(int mouseButton) override {
    if (mouseButton == 0) (m_page.*m_action)();
  }

 private:
  Page& m_page;
  void (Page::*m_action)();
};

struct PageButtonSpec {
  int x;  // dialog units
  int bitmap;
  const wchar_t* tip;
  const wchar_t* longTip;
  int style;
};

// Creates `button` in `group` on `page` at (spec.x, rowY) dialog units with its
// bitmap for the screen's resolution and its tool tip, disabled.
void CreatePageButton(NButton& button, NButtonGroup& group, HWND page, HINSTANCE resources, int id, int rowY,
                      const PageButtonSpec& spec);

// Starts `worker` on `function(stopEvent, argument)` below normal priority.
void StartReadingThread(clThread& worker, TvThreadFunction function, void* argument);

}  // namespace tv
