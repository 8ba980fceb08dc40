// TVXFileSelector: the batch converter window, started by the folder verb
// with a folder to mark or without an argument. The exit code is always 0.
#include <windows.h>
#include <commctrl.h>

#include "TvBatchStart.h"
#include "TvComScope.h"
#include "TvFileSystem.h"
#include "frmMain.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  tv::clComScope com;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // Every stored value lives in the settings catalogue's root key.
  frmMain window(instance, tv::FolderOfModule(nullptr), tv::BatchStartFolder(GetCommandLineW()));
  window.Run();
  return 0;
}
