// The configuration dialog of a TvConfig run: its tabs write the user's
// settings, which the shell install run after it then applies.
#pragma once

namespace tv {

// Runs the dialog (MyDlg) until it closes.
void RunConfigurationDialog();

}  // namespace tv
