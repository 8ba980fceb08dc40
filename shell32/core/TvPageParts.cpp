/*
 * Holds the helpers shared by the pages. Dialog units are turned into pixels with the dialog's own
 * font through MapDialogRect. A picture button is set up from its spec. A reading thread is
 * started below normal priority.
 */
#include "TvPageParts.h"

#include "NGdi.h"
#include "TvPageResources.h"

namespace tv {

int DialogUnitsX(HWND dialog, int x) {
  RECT r = {x, 0, 0, 0};
  MapDialogRect(dialog, &r);
  return r.left;
}

int DialogUnitsY(HWND dialog, int y) {
  RECT r = {0, y, 0, 0};
  MapDialogRect(dialog, &r);
  return r.top;
}

void CreatePageButton(NButton& button, NButtonGroup& group, HWND page, HINSTANCE resources, int id, int rowY,
                      const PageButtonSpec& spec) {
  NBitmap frames(LoadDpiBitmap(resources, spec.bitmap));
  button.Create(group, page, id, DialogUnitsX(page, spec.x), DialogUnitsY(page, rowY), frames.Get(), spec.style);
  button.SetToolTip(spec.tip, spec.longTip);
  // Buttons start disabled; the page enables them once it has data.
  button.Enable(false);
}

void StartReadingThread(clThread& worker, TvThreadFunction function, void* argument) {
  // The thread starts suspended, so its priority is lowered before it runs any code. If Start
  // fails, nothing else happens.
  if (!worker.Start(function, argument, /*suspended=*/true)) return;
  SetThreadPriority(worker.Handle(), THREAD_PRIORITY_BELOW_NORMAL);
  worker.Resume();
}

}  // namespace tv
