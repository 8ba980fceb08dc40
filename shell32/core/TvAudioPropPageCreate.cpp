#include "TvAudioPropPageCreate.h"

#include <commctrl.h>

#include "clAudioPropPage.h"
#include "TvxShellPagesResource.h"

namespace tv {

void FillAudioPropPageRecord(PROPSHEETPAGEW& record, clAudioPropPage* page, HINSTANCE resources) {
  record = PROPSHEETPAGEW();
  record.dwSize = sizeof record;
  record.dwFlags = PSP_USETITLE | PSP_USEICONID | PSP_USECALLBACK;
  record.hInstance = resources;
  record.pszTemplate = MAKEINTRESOURCEW(IDD_TV_AUDIOPROP_PAGE);
  record.pszIcon = MAKEINTRESOURCEW(IDI_TV_AUDIOPROP_PAGE);
  record.pszTitle = L"Audio Properties";
  record.pfnDlgProc = NWindow::PageDialogProcedure;
  record.pfnCallback = clAudioPropPage::PageRelease;
  record.lParam = reinterpret_cast<LPARAM>(page);
}

HPROPSHEETPAGE CreateAudioPropPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule) {
  auto* page = new clAudioPropPage(std::move(files), resources, pluginModule);
  PROPSHEETPAGEW record;
  FillAudioPropPageRecord(record, page, resources);
  HPROPSHEETPAGE created = CreatePropertySheetPageW(&record);
  if (!created) delete page;
  return created;
}

}  // namespace tv
