// "Copy Versions to Clipboard" of the Versions and Codecs tabs: the text goes
// on the clipboard as ANSI plain text, then a "Copied to Clipboard" tip shows
// at the mouse for three seconds while the tab waits for it to go.
#pragma once
#include <windows.h>

#include <string>

#include "NToolTip.h"

namespace tv {

// Replaces the clipboard's contents with `text` in the ANSI code page
// (CF_TEXT); false, and the clipboard untouched, when it cannot be opened.
bool PutAnsiTextOnClipboard(HWND owner, const std::wstring& text);

// Shows the tip (icon 122 of `resources`) 10 pixels above the mouse and
// returns when it has gone, checking every 25 ms.
void ShowCopiedTip(NToolTip& tip, HINSTANCE resources, UINT visibleMs = 3000);

}  // namespace tv
