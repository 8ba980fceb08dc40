// The "ID-Tag" property-sheet page as the shell object adds it: dialog
// template 205, icon 212, title "ID-Tag", the page object as its parameter,
// freed by the page's release callback.
#pragma once
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

class clIDTagPage;

namespace tv {

void FillIDTagPageRecord(PROPSHEETPAGEW& record, clIDTagPage* page, HINSTANCE resources);

// A new page object for the sorted `files` and its platform page; null (and
// no object left) when the platform cannot create the page.
HPROPSHEETPAGE CreateIDTagPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule);

}  // namespace tv
