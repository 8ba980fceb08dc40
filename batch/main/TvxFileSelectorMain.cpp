// TVXFileSelector: the batch converter window, started by the folder verb
// with a folder to mark or without an argument. The exit code is always 0.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "TvBatchStart.h"
#include "TvFileSystem.h"
#include "frmMain.h"

namespace {

// COM for the lifetime of a run (the shell's icons and folders ask for it).
class clComScope {
 public:
  clComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~clComScope() {
    if (initialised_) CoUninitialize();
  }
  clComScope(const clComScope&) = delete;
  clComScope& operator=(const clComScope&) = delete;

 private:
  bool initialised_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  clComScope com;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // Every stored value lives in the settings catalogue's root key.
  frmMain window(instance, tv::FolderOfModule(nullptr), tv::BatchStartFolder(GetCommandLineW()));
  window.Run();
  return 0;
}
