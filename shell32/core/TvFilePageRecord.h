// The property-sheet page record of a file page: its dialog template and icon
// from the library's resources, its title, the page object as its parameter
// and the page's release callback that frees it.
#pragma once
#include <windows.h>
#include <prsht.h>

namespace tv {

struct FilePageShape {
  int templateId;
  int iconId;
  const wchar_t* title;
  LPFNPSPCALLBACKW release;
};

// Counts the file page objects alive in the library. The shell releases the
// object that added the pages while the sheet still shows them, and the pages
// run the library's code until they are destroyed: the library must not be
// unloaded before the last one goes. Every page object holds one.
class clLivePage {
 public:
  clLivePage();
  ~clLivePage();
  clLivePage(const clLivePage&) = delete;
  clLivePage& operator=(const clLivePage&) = delete;
  static long Count();
};

void FillFilePageRecord(PROPSHEETPAGEW& record, const FilePageShape& shape, LPARAM page, HINSTANCE resources);

// The platform page for `page` described by `shape`; null, and the page
// object deleted, when the platform cannot create it.
template <class Page>
HPROPSHEETPAGE CreateFilePage(Page* page, const FilePageShape& shape, HINSTANCE resources) {
  PROPSHEETPAGEW record;
  FillFilePageRecord(record, shape, reinterpret_cast<LPARAM>(page), resources);
  HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
  if (!created) delete page;
  return created;
}

}  // namespace tv
