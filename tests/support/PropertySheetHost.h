// A modeless property sheet around one page, as Explorer shows a file's
// pages, for tests that drive a page through its sheet.
#pragma once
#include <windows.h>
#include <prsht.h>

namespace tvtest {

enum class SheetOpen {
  Shown,         // *sheet is the sheet, on the screen
  PageRefused,   // no page was created: the page's object still belongs to the caller
  SheetRefused,  // the page was created and freed again through its callbacks
};

// Creates the page from `record` and shows it in a modeless sheet (PSH_MODELESS
// plus `flags`) placed at the top left of the screen.
SheetOpen OpenOnePageSheet(const PROPSHEETPAGEW& record, const wchar_t* caption, DWORD flags, HWND* sheet);

}  // namespace tvtest
