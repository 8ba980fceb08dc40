// The clipboard as a test reads and clears it.
#pragma once
#include <windows.h>

#include <string>

namespace tvtest {

// The CF_TEXT contents (ANSI bytes as they are); "" when there is none.
std::string ClipboardAnsiText();
// Whether the clipboard offers `format`.
bool ClipboardHas(UINT format);
// Empties the clipboard; true when it could be opened.
bool ClearClipboard();

}  // namespace tvtest
