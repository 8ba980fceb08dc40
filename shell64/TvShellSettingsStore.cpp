/*
 * Reads the two switches and the unit settings together and keeps them. Current rereads them only
 * when SettingsRefreshDue allows, does so under the lock, and returns a copy.
 */
#include "TvShellSettingsStore.h"

#include "TvSettings.h"

namespace tv {

ShellSettings ReadShellSettings() {
  ShellSettings settings;
  settings.noExplorerColumns = ReadSetting(setting::TvxNoExplorerColumns) != 0;
  settings.loadDecodersInProcess = ReadSetting(setting::TvxExpColumnLoadTv) != 0;
  settings.units = ReadUnitSettings();
  return settings;
}

ShellSettings clShellSettingsStore::Current() {
  std::lock_guard<std::mutex> hold(lock_);
  // Milliseconds since boot, which is the clock that lastReadMs_ and kSettingsRefreshMs are
  // measured in.
  const uint64_t now = GetTickCount64();
  if (SettingsRefreshDue(everRead_, now, lastReadMs_)) {
    settings_ = ReadShellSettings();
    everRead_ = true;
    lastReadMs_ = now;
  }
  return settings_;
}

}  // namespace tv
