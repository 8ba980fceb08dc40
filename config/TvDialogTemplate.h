// The dialog templates of TvConfig, with the template font scaled for the
// screen's dots per inch when it is not 96 (for the toolkit's scaled lists
// and the screenshots at 144 dpi); the copies live as long as the program.
#pragma once
#include <windows.h>

namespace tv {

// Template font scale: dpi / 96 (96 = the templates as they are).
void SetDialogTemplateDpi(int dpi);
const DLGTEMPLATE* DialogTemplate(HINSTANCE resources, int id);

}  // namespace tv
