/*
 * Creates the audio-property page and the ID-Tag page for a selection and offers each one to the
 * shell's callback, counting the pages it accepts.
 */
#include "TvxShellPages.h"

#include "TvAudioPropPageCreate.h"
#include "TvIDTagPageCreate.h"
#include "TvShellMenu.h"

namespace tv {

namespace {

using PageMaker = HPROPSHEETPAGE (*)(std::vector<std::wstring> sortedFiles, HINSTANCE library);

HPROPSHEETPAGE MakeAudioPropPage(std::vector<std::wstring> sortedFiles, HINSTANCE library) {
  // The library handle is passed for both of the creator's module arguments.
  return CreateAudioPropPage(std::move(sortedFiles), library, library);
}

HPROPSHEETPAGE MakeIDTagPage(std::vector<std::wstring> sortedFiles, HINSTANCE library) {
  return CreateIDTagPage(std::move(sortedFiles), library, library);
}

// In the order the Properties dialog shows them.
const PageMaker kPageMakers[] = {&MakeAudioPropPage, &MakeIDTagPage};

}  // namespace

int AddSelectionPages(const std::vector<std::wstring>& files, HINSTANCE library, LPFNADDPROPSHEETPAGE addPage,
                      LPARAM parameter) {
  // Nothing is created for an empty selection or a null callback.
  if (files.empty() || !addPage) return 0;
  // The selection is sorted once, and each maker gets its own copy because its parameter is taken
  // by value.
  const std::vector<std::wstring> sorted = SortedSelection(files);
  int accepted = 0;
  for (PageMaker make : kPageMakers) {
    HPROPSHEETPAGE page = make(sorted, library);
    if (!page) continue;
    if (addPage(page, parameter)) {
      ++accepted;
    } else {
      DestroyPropertySheetPage(page);  // its release callback frees the page object
    }
  }
  return accepted;
}

}  // namespace tv
