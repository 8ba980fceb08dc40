/*
 * Gathers the paths to convert from a batch selection by walking its chosen folders through a
 * clFolderWalker, then appending the files added one by one. Recursive folders are walked first
 * with their sub-folders, then flat folders with only their own files. A file name is kept only if
 * isAudio accepts it and the selection has not removed its path. All results go into one vector in
 * that order, and nothing removes duplicates.
 */
#include "TvConversionCollect.h"

namespace tv {
namespace {

void CollectFolder(const clBatchSelection& selection, clFolderWalker& walker,
                   const std::function<bool(const std::wstring&)>& isAudio, const std::wstring& root, bool recursive,
                   std::vector<std::wstring>& files) {
  // Explicit stack of pending entry lists: depth first in walk order,
  // without recursion, so a deep tree cannot exhaust the stack.
  struct Level {
    std::wstring folder;
    std::vector<FolderEntry> entries;
    size_t next = 0;
  };
  std::vector<Level> stack;
  // Each level holds a folder path ending in a backslash, that folder's listed entries and the
  // index of the next entry to visit.
  stack.push_back(Level{root, walker.List(root), 0});
  while (!stack.empty()) {
    // The reference is taken afresh each turn because the push_back below can reallocate the stack
    // and leave an older reference dangling.
    Level& level = stack.back();
    if (level.next >= level.entries.size()) {
      stack.pop_back();
      continue;
    }
    const FolderEntry entry = level.entries[level.next++];
    const std::wstring path = level.folder + entry.name;
    if (entry.isFolder) {
      // In a flat pass, sub-folders are ignored entirely.
      if (!recursive) continue;
      const std::wstring sub = path + L"\\";
      // Keys carry a trailing backslash; an excluded folder is skipped with its whole subtree, and
      // a flat folder is left to its own pass so its files are not gathered twice.
      if (selection.ExcludedFolders().Contains(sub) || selection.FlatFolders().Contains(sub)) continue;
      std::vector<FolderEntry> entries = walker.List(sub);
      stack.push_back(Level{sub, std::move(entries), 0});
    } else if (isAudio(entry.name) && !selection.RemovedFiles().Contains(path)) {
      files.push_back(path);
    }
  }
}

}  // namespace

std::vector<std::wstring> CollectConversionFiles(const clBatchSelection& selection, clFolderWalker& walker,
                                                 const std::function<bool(const std::wstring&)>& isAudio) {
  std::vector<std::wstring> files;
  for (const std::wstring& folder : selection.RecursiveFolders().Items())
    CollectFolder(selection, walker, isAudio, WithTrailingBackslash(folder), true, files);
  for (const std::wstring& folder : selection.FlatFolders().Items())
    CollectFolder(selection, walker, isAudio, WithTrailingBackslash(folder), false, files);
  // Added files go in as given, without the audio test, the removed check or any duplicate check.
  for (const std::wstring& file : selection.AddedFiles().Items()) files.push_back(file);
  return files;
}

}  // namespace tv
