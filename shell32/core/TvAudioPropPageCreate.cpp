/*
 * Ties the Audio Properties page object to its dialog template, icon, title and release callback
 * through one FilePageShape. The same shape is used both to fill a page record and to create the
 * platform page.
 */
#include "TvAudioPropPageCreate.h"

#include "TvFilePageRecord.h"
#include "TvxShellPagesResource.h"
#include "clAudioPropPage.h"

namespace tv {

namespace {

const FilePageShape kAudioPropPage = {IDD_TV_AUDIOPROP_PAGE, IDI_TV_AUDIOPROP_PAGE, L"Audio Properties",
                                      clAudioPropPage::PageRelease};

}  // namespace

void FillAudioPropPageRecord(PROPSHEETPAGEW& record, clAudioPropPage* page, HINSTANCE resources) {
  FillFilePageRecord(record, kAudioPropPage, reinterpret_cast<LPARAM>(page), resources);
}

HPROPSHEETPAGE CreateAudioPropPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule) {
  // The new page object passes to CreateFilePage, which deletes it when the platform page cannot
  // be made.
  return CreateFilePage(new clAudioPropPage(std::move(files), resources, pluginModule), kAudioPropPage, resources);
}

}  // namespace tv
