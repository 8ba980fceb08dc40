// The "Audio Properties" property-sheet page as the shell object adds it:
// dialog template 206, icon 213, the page object as its parameter, freed by
// the page's release callback.
#pragma once
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

class clAudioPropPage;

namespace tv {

// Fills `record` for `page` (template and icon from `resources`).
void FillAudioPropPageRecord(PROPSHEETPAGEW& record, clAudioPropPage* page, HINSTANCE resources);

// A new page object for the sorted `files` and its platform page; null (and
// no object left) when the platform cannot create the page.
HPROPSHEETPAGE CreateAudioPropPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule);

}  // namespace tv
