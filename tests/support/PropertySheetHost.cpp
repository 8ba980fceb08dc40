/*
 * Creates one property sheet page and shows it in a modeless sheet, reporting which of the two
 * creation steps failed.
 */
#include "PropertySheetHost.h"

#include <commctrl.h>

#include "WindowPump.h"

namespace tvtest {

SheetOpen OpenOnePageSheet(const PROPSHEETPAGEW& record, const wchar_t* caption, DWORD flags, HWND* sheet) {
  *sheet = nullptr;
  HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
  if (!created) return SheetOpen::PageRefused;
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_MODELESS | flags;
  header.hInstance = record.hInstance;
  header.pszCaption = caption;
  header.nPages = 1;
  header.phpage = &created;
  *sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
  if (!*sheet) return SheetOpen::SheetRefused;
  // SWP_NOSIZE keeps the sheet's own size; only its position, z-order and visibility change.
  SetWindowPos(*sheet, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  Pump();
  return SheetOpen::Shown;
}

}  // namespace tvtest
