// The defaults written once, on the first run after installation.
#pragma once

namespace tv {

class clShellInstaller;

// When "InstalledDefault" does not exist yet: marks it, writes the CD
// ripper's and the tagging defaults, then runs the shell install. Returns
// whether the defaults were written.
bool ApplyFirstInstallDefaults(clShellInstaller& installer);

}  // namespace tv
