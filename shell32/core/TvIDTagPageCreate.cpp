/*
 * Describes the "ID-Tag" page once and uses that description for both paths. FillIDTagPageRecord
 * fills a caller's record for an existing page object, and CreateIDTagPage makes the object and
 * hands it to the platform.
 */
#include "TvIDTagPageCreate.h"

#include "TvFilePageRecord.h"
#include "TvxShellPagesResource.h"
#include "clIDTagPage.h"

namespace tv {

namespace {

const FilePageShape kIDTagPage = {IDD_TV_IDTAG_PAGE, IDI_TV_TAG_SMALL, L"ID-Tag", clIDTagPage::PageRelease};

}  // namespace

void FillIDTagPageRecord(PROPSHEETPAGEW& record, clIDTagPage* page, HINSTANCE resources) {
  FillFilePageRecord(record, kIDTagPage, reinterpret_cast<LPARAM>(page), resources);
}

HPROPSHEETPAGE CreateIDTagPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule) {
  // The new object is the page's parameter, and the release callback in kIDTagPage later deletes
  // it.
  return CreateFilePage(new clIDTagPage(std::move(files), resources, pluginModule), kIDTagPage, resources);
}

}  // namespace tv
