// TvConfig: the configuration dialog and the shell integration. The command
// line chooses between the dialog (with or without the first-install
// defaults), a shell install without a window and the shell removal. The
// exit code is always 0.
#include <windows.h>
#include <commctrl.h>

#include "TvComScope.h"
#include "TvConfigCommand.h"
#include "TvConfigDialog.h"
#include "TvFileSystem.h"
#include "TvFirstInstall.h"
#include "TvShellInstall.h"
#include "TvUpdateExchange.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tv::clWinsock winsock;  // for the update check, started once per run
  const tv::ConfigAction action = tv::ChooseConfigAction(GetCommandLineW());
  tv::clShellInstaller installer(tv::FolderOfModule(nullptr));
  switch (action) {
    case tv::ConfigAction::Uninstall:
      installer.Run(tv::ShellInstallMode::Uninstall);
      break;
    case tv::ConfigAction::CodecInstall:
      installer.Run(tv::ShellInstallMode::Install);
      break;
    case tv::ConfigAction::FirstInstall:
      Sleep(tv::kFirstInstallPauseMs);
      tv::ApplyFirstInstallDefaults(installer);
      [[fallthrough]];
    case tv::ConfigAction::Dialog: {
      tv::clComScope com;
      INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
      InitCommonControlsEx(&controls);
      tv::RunConfigurationDialog();
      installer.Run(tv::ShellInstallMode::Install);
      break;
    }
  }
  return 0;
}
