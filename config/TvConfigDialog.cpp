/*
 * Runs MyDlg with this executable's module handle and its folder.
 */
#include "TvConfigDialog.h"

#include <windows.h>

#include "MyDlg.h"
#include "TvFileSystem.h"

namespace tv {

void RunConfigurationDialog() {
  MyDlg dialog(GetModuleHandleW(nullptr), FolderOfModule(nullptr));
  dialog.Run();
}

}  // namespace tv
