#include "TvIDTagPageCreate.h"

#include <commctrl.h>

#include "TvxShellPagesResource.h"
#include "clIDTagPage.h"

namespace tv {

void FillIDTagPageRecord(PROPSHEETPAGEW& record, clIDTagPage* page, HINSTANCE resources) {
  record = PROPSHEETPAGEW();
  record.dwSize = sizeof record;
  record.dwFlags = PSP_USETITLE | PSP_USEICONID | PSP_USECALLBACK;
  record.hInstance = resources;
  record.pszTemplate = MAKEINTRESOURCEW(IDD_TV_IDTAG_PAGE);
  record.pszIcon = MAKEINTRESOURCEW(IDI_TV_TAG_SMALL);
  record.pszTitle = L"ID-Tag";
  record.pfnDlgProc = NWindow::PageDialogProcedure;
  record.pfnCallback = clIDTagPage::PageRelease;
  record.lParam = reinterpret_cast<LPARAM>(page);
}

HPROPSHEETPAGE CreateIDTagPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule) {
  auto* page = new clIDTagPage(std::move(files), resources, pluginModule);
  PROPSHEETPAGEW record;
  FillIDTagPageRecord(record, page, resources);
  HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
  if (!created) delete page;
  return created;
}

}  // namespace tv
