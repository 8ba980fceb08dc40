/*
 * Lists a folder's entries for the collection code. clNoErrorBoxes switches the system's
 * critical-error boxes off for a scope and restores the previous mode at its end.
 */
#include "TvDiskWalker.h"

#include <windows.h>

#include "TvFolder.h"

namespace tv {

std::vector<FolderEntry> clDiskWalker::List(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  clFolderEnum found(folder, L"*");
  while (found.Next()) {
    // Skips the self and parent entries that a "*" search returns.
    if (found.Name() == L"." || found.Name() == L"..") continue;
    entries.push_back(FolderEntry{found.Name(), found.IsFolder()});
  }
  return entries;
}

// SetErrorMode returns the mode it replaces, and the destructor puts that exact mode back.
clNoErrorBoxes::clNoErrorBoxes() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}

clNoErrorBoxes::~clNoErrorBoxes() { SetErrorMode(previous_); }

}  // namespace tv
