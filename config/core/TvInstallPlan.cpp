/*
 * Turns the four switches, the mode and the platform into one plan; uninstall returns with every
 * handler false but still records whether property sheet keys apply.
 */
#include "TvInstallPlan.h"

namespace tv {

ShellInstallPlan PlanShellInstall(const ShellSwitches& switches, ShellInstallMode mode, bool ntFamily) {
  ShellInstallPlan plan;
  plan.install = mode == ShellInstallMode::Install;
  plan.touchPropertySheet = ntFamily;
  if (!plan.install) return plan;  // every handler counts as disabled
  plan.contextMenu = switches.noConvTo == 0;
  plan.infoTip = switches.noInfoTips == 0;
  plan.propertySheet = ntFamily && switches.noExpProp == 0;
  plan.folderVerb = switches.folderBC != 0;
  plan.audioCdVerb = true;
  return plan;
}

}  // namespace tv
