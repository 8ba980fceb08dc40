// Which handlers one shell install run writes and which it removes, from the
// user's four switches and the mode.
#pragma once
#include <cstdint>

namespace tv {

enum class ShellInstallMode { Install, Uninstall };

struct ShellSwitches {
  uint32_t noConvTo = 0;    // "TvxNoConvTo"
  uint32_t noInfoTips = 0;  // "TvxNoInfoTips"
  uint32_t noExpProp = 0;   // "TvxNoExpProp"
  uint32_t folderBC = 0;    // "TvxFolderBC"
};

struct ShellInstallPlan {
  bool contextMenu = false;
  bool infoTip = false;
  bool propertySheet = false;
  bool touchPropertySheet = false;  // property sheet keys exist on the NT family only
  bool folderVerb = false;
  bool audioCdVerb = false;
  // Install: write the approval and give class-less extensions a class.
  // Uninstall: remove the approval and create no class.
  bool install = false;
};

ShellInstallPlan PlanShellInstall(const ShellSwitches& switches, ShellInstallMode mode, bool ntFamily);

}  // namespace tv
