// The batch converter's selection: the folder tree as far as it is shown
// (one node per tree item, its path and mark), the five selection lists, and
// the rules that tie them together (folder clicks, descendant and ancestor
// marks, file checks). The window mirrors node marks into its tree control.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "TvBatchPaths.h"

namespace tv {

// Folder marks, as the tree's state image indices.
enum FolderMark : int {
  kMarkNone = 1,       // nothing selected here
  kMarkBelow = 2,      // a folder below holds a selection
  kMarkFiles = 3,      // files of this folder are checked one by one
  kMarkRecursive = 4,  // this folder and everything below it
  kMarkFlat = 5,       // the files of this folder only
};

constexpr int kNoNode = -1;

class clBatchSelection {
 public:
  // A root (a drive or the documents folder); its path is kept with a
  // trailing "\" so that children's paths and prefix tests line up.
  int AddRoot(const std::wstring& path);
  // A sub-folder node under `parent`, path = the sub-folder's full path
  // (a trailing "\" is added); its mark follows the descendant rule.
  int AddChild(int parent, const std::wstring& path);

  size_t NodeCount() const { return nodes_.size(); }
  const std::wstring& Path(int node) const { return nodes_[size_t(node)].path; }
  int Mark(int node) const { return nodes_[size_t(node)].mark; }
  int Parent(int node) const { return nodes_[size_t(node)].parent; }
  const std::vector<int>& Children(int node) const { return nodes_[size_t(node)].children; }
  // The node of a path among `parent`'s children (the roots for kNoNode), or kNoNode.
  int FindChild(int parent, const std::wstring& path) const;

  // A click on a folder's mark: cycles 1 -> 4 -> 5 -> 1, drops every
  // selection at or below the folder, then recomputes the marks below it and
  // of it and its ancestors. The caller refreshes the file check boxes.
  void ClickFolder(int node);
  // The marks of every node below `node` from its own (the descendant rule).
  void UpdateDescendantMarks(int node);
  // Marks 3 (for `selected` only) and 2 up the ancestors; 4 and 5 stay.
  void UpdateAncestorMarks(int selected);

  // Whether a file of the folder `selected` counts as checked.
  bool IsFileSelected(int selected, const std::wstring& file) const;
  // A file's check box changed to `checked`: the file lists follow.
  void ToggleFile(int selected, const std::wstring& file, bool checked);
  // Every mark to 1 and the five lists emptied.
  void Reset();

  const clPathList& RecursiveFolders() const { return recursive_; }
  const clPathList& FlatFolders() const { return flat_; }
  const clPathList& ExcludedFolders() const { return excluded_; }
  const clPathList& AddedFiles() const { return added_; }
  const clPathList& RemovedFiles() const { return removed_; }

 private:
  struct Node {
    std::wstring path;
    int parent = kNoNode;
    int mark = kMarkNone;
    std::vector<int> children;
  };
  int DescendantMark(int parent, const std::wstring& path) const;
  bool AnyChildMarked(int node) const;

  std::vector<Node> nodes_;
  std::vector<int> roots_;
  clPathList recursive_, flat_, excluded_, added_, removed_;
};

}  // namespace tv
