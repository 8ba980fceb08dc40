// The configuration dialog: its tabs write the user's settings, which the
// shell install run after it then applies.
#pragma once

namespace tv {

// Runs the dialog until it closes. Until its tabs exist there is nothing to
// show: the run goes straight on to the shell install.
void RunConfigurationDialog();

}  // namespace tv
