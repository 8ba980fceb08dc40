// Turns the selection into the list of files to convert: the recursive
// folders (depth first, skipping excluded and flat sub-folders), the flat
// folders' own files, then the files checked one by one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "TvBatchSelection.h"

namespace tv {

struct FolderEntry {
  std::wstring name;
  bool isFolder = false;
};

// Lists one folder's entries in the file system's order ("." and ".." left out).
class clFolderWalker {
 public:
  virtual ~clFolderWalker() = default;
  virtual std::vector<FolderEntry> List(const std::wstring& folder) = 0;
};

// `isAudio` judges a file name (the audio type test).
std::vector<std::wstring> CollectConversionFiles(const clBatchSelection& selection, clFolderWalker& walker,
                                                 const std::function<bool(const std::wstring&)>& isAudio);

}  // namespace tv
