/*
 * Writes the first-run defaults once, guarded by the InstalledDefault setting, then runs a full
 * shell install.
 */
#include "TvFirstInstall.h"

#include "TvSettings.h"
#include "TvShellInstall.h"

namespace tv {

bool ApplyFirstInstallDefaults(clShellInstaller& installer) {
  if (SettingExists(setting::InstalledDefault)) return false;
  // The marker is written before anything else, so later runs never repeat this.
  WriteSetting(setting::InstalledDefault, 1);
  WriteSetting(setting::AlbumArtFolderJPG, 1);
  WriteSetting(setting::Mp3TagDefault, 3);
  installer.Run(ShellInstallMode::Install);
  return true;
}

}  // namespace tv
