/*
 * Nodes live in one vector and refer to each other by index; no method here removes a node. A
 * folder's mark is partly stored in the recursive, flat and excluded lists and partly derived: a
 * child of a folder marked 4 inherits 4 unless its path is excluded. ClickFolder edits the lists,
 * then redoes the derived marks below the folder and up its ancestors. Files count by their
 * folder's mark, corrected by the added and removed lists.
 */
#include "TvBatchSelection.h"

namespace tv {

int clBatchSelection::AddRoot(const std::wstring& path) {
  Node node;
  // Each node path ends in "\", so prefix tests on a folder path cannot match a sibling whose name
  // merely starts the same way.
  node.path = WithTrailingBackslash(path);
  nodes_.push_back(node);
  roots_.push_back(int(nodes_.size() - 1));
  return roots_.back();
}

int clBatchSelection::AddChild(int parent, const std::wstring& path) {
  Node node;
  node.path = WithTrailingBackslash(path);
  node.parent = parent;
  // A child takes 4 from a parent marked 4 unless it is excluded; otherwise it gets 1, even under
  // a parent marked 5, since 5 covers only the parent's own files.
  node.mark = DescendantMark(parent, node.path);
  nodes_.push_back(node);
  const int index = int(nodes_.size() - 1);
  nodes_[size_t(parent)].children.push_back(index);
  return index;
}

int clBatchSelection::FindChild(int parent, const std::wstring& path) const {
  // kNoNode stands for the roots, since no node has that index.
  for (int child : parent == kNoNode ? roots_ : Children(parent))
    if (SamePathAZ(Path(child), path)) return child;
  return kNoNode;
}

int clBatchSelection::DescendantMark(int parent, const std::wstring& path) const {
  // With parent "C:\Music\" marked 4 and "C:\Music\Live\" in the excluded list, the child gets 1.
  return Mark(parent) == kMarkRecursive && !excluded_.Contains(path) ? kMarkRecursive : kMarkNone;
}

void clBatchSelection::ClickFolder(int node) {
  const std::wstring path = Path(node);  // a copy: the lists below may hold it
  const int parent = Parent(node);
  // Tells whether a 4 here would come from the parent rather than from the recursive list.
  const bool inherited = parent != kNoNode && Mark(parent) == kMarkRecursive;
  // Paths here end in "\", so this clears the folder's own entries and every entry below it, file
  // checks included, before the new mark is stored.
  for (clPathList* list : {&recursive_, &flat_, &excluded_, &added_, &removed_}) list->RemoveStartingWith(path);
  Node& item = nodes_[size_t(node)];
  if (item.mark == kMarkNone) {
    item.mark = kMarkRecursive;
    // Under a parent marked 4 the mark is already implied, so nothing is stored.
    if (!inherited) recursive_.Add(path);
  } else if (item.mark == kMarkRecursive) {
    item.mark = kMarkFlat;
    flat_.Add(path);
  } else {
    item.mark = kMarkNone;
    // Marks 2 and 3 land here too and become 1. An inherited folder turned off needs an exclusion,
    // or the parent's 4 would bring it back.
    if (inherited) excluded_.Add(path);
  }
  UpdateDescendantMarks(node);
  UpdateAncestorMarks(node);
}

void clBatchSelection::UpdateDescendantMarks(int node) {
  // Depth first without recursion: a deep tree must not exhaust the stack.
  std::vector<int> pending(Children(node).begin(), Children(node).end());
  while (!pending.empty()) {
    const int child = pending.back();
    pending.pop_back();
    // The parent is always recomputed before its children, because children are pushed only after
    // their parent is popped.
    nodes_[size_t(child)].mark = DescendantMark(Parent(child), Path(child));
    pending.insert(pending.end(), Children(child).begin(), Children(child).end());
  }
}

bool clBatchSelection::AnyChildMarked(int node) const {
  for (int child : Children(node))
    if (Mark(child) != kMarkNone) return true;
  return false;
}

void clBatchSelection::UpdateAncestorMarks(int selected) {
  if (selected == kNoNode) return;
  Node& first = nodes_[size_t(selected)];
  // Marks 4 and 5 stay. Any other mark becomes 3 when the added list holds a file directly in this
  // folder, and 1 otherwise.
  if (first.mark == kMarkNone || first.mark == kMarkBelow || first.mark == kMarkFiles) {
    bool filesHere = false;
    for (const std::wstring& file : added_.Items())
      if (SamePathAZ(FolderOfPath(file), first.path)) filesHere = true;
    first.mark = filesHere ? kMarkFiles : kMarkNone;
  }
  for (int node = selected; node != kNoNode; node = Parent(node)) {
    Node& item = nodes_[size_t(node)];
    // Walks from the node itself up to its root. A 1 or 2 becomes 2 while any child is marked;
    // marks 3, 4 and 5 are left alone.
    if (item.mark == kMarkNone || item.mark == kMarkBelow) item.mark = AnyChildMarked(node) ? kMarkBelow : kMarkNone;
  }
}

bool clBatchSelection::IsFileSelected(int selected, const std::wstring& file) const {
  const bool whole = selected != kNoNode && (Mark(selected) == kMarkRecursive || Mark(selected) == kMarkFlat);
  // With the folder marked 5 and the file in the removed list, the file is unchecked. With the
  // folder marked 1 and the file in the added list only, it is checked.
  if (!whole && !added_.Contains(file)) return false;
  return !removed_.Contains(file);
}

void clBatchSelection::ToggleFile(int selected, const std::wstring& file, bool checked) {
  // Clearing both lists first lets the test below ask what the folder mark alone gives, so at most
  // one list ends up holding the file.
  added_.Remove(file);
  removed_.Remove(file);
  const bool selectedNow = IsFileSelected(selected, file);
  if (checked && !selectedNow) added_.Add(file);
  if (!checked && selectedNow) removed_.Add(file);
}

void clBatchSelection::Reset() {
  // The nodes and the tree shape stay; only the marks and the lists are reset.
  for (Node& node : nodes_) node.mark = kMarkNone;
  for (clPathList* list : {&recursive_, &flat_, &excluded_, &added_, &removed_}) list->Clear();
}

}  // namespace tv
