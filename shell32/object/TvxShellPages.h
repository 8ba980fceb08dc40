// The property-sheet pages the shell object adds for a selection, in their
// order, each with its own sorted copy of the files.
#pragma once
#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

namespace tv {

// Creates every page for `files` (resources and decoders from `library`) and
// hands each to `addPage`; a page the callback refuses is destroyed again,
// one the platform cannot create is skipped. Returns how many were accepted.
int AddSelectionPages(const std::vector<std::wstring>& files, HINSTANCE library, LPFNADDPROPSHEETPAGE addPage,
                      LPARAM parameter);

}  // namespace tv
