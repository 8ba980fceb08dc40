// frmMain's drive tree: the roots, lazy expansion, folder mark clicks, the
// marks shown as state images, Refresh and the start folder.
#include "frmMain.h"

#include <algorithm>
#include <utility>

#include "TvBatchResource.h"
#include "TvBatchStart.h"
#include "TvDiskWalker.h"
#include "TvFolder.h"

namespace {

// The cursor helpers show the wait cursor during folder walks and restore the arrow when they
// finish.
void SetWaitCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT))); }
void SetArrowCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))); }

// Sub-folders of a folder: full paths and names, in the file system's order.
std::vector<std::pair<std::wstring, std::wstring>> SubFolders(const std::wstring& folder) {
  std::vector<std::pair<std::wstring, std::wstring>> found;
  tv::clFolderEnum entries(folder);
  while (entries.Next())
    if (entries.IsFolder()) found.emplace_back(entries.FullPath(), entries.Name());
  return found;
}

// Stops at the first sub-folder, which is enough to decide whether a new item gets an expand
// button.
bool HasSubFolder(const std::wstring& folder) {
  tv::clFolderEnum entries(folder);
  while (entries.Next())
    if (entries.IsFolder()) return true;
  return false;
}

}  // namespace

void frmMain::CreateTree() {
  const DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES;
  // TVS_CHECKBOXES gives the tree a state image slot, which holds the folder marks.
  tree_.Create(Handle(), IDC_TV_TREE, 0, 0, divider_, 100, style);
  SendMessageW(tree_.Handle(), WM_SETFONT, SendMessageW(Handle(), WM_GETFONT, 0, 0), FALSE);
  tree_.SetImageList(tv::SystemImageList(true), TVSIL_NORMAL);
  // Six 16x16 mark images are masked on magenta. State image index 0 shows nothing, so a mark
  // value selects the image.
  marks_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 6, 0);
  HBITMAP strip = static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(IDB_TV_MARKS), IMAGE_BITMAP, 0, 0, 0));
  if (marks_ && strip) ImageList_AddMasked(marks_, strip, RGB(255, 0, 255));
  if (strip) DeleteObject(strip);
  // The control's own check images make way for the folder marks (a copy:
  // a tree with check boxes may destroy its state images itself).
  HIMAGELIST own = tree_.SetImageList(ImageList_Duplicate(marks_), TVSIL_STATE);
  // SetImageList returns the control's previous state list, which is destroyed here.
  if (own) ImageList_Destroy(own);
}

void frmMain::AddRoots() {
  tv::clNoErrorBoxes quiet;  // drives without media must not prompt
  const std::wstring documents = tv::PersonalFolder();
  // Roots are shown with an expand button without scanning them. Their children are read only when
  // ExpandFolder runs.
  if (!documents.empty()) AddFolderItem(nullptr, selection_.AddRoot(documents), L"My Documents", true);
  const DWORD drives = GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    // Bit 0 of the drive mask is A, so a mask of 0b1100 adds C and D.
    if (!(drives & (1u << letter))) continue;
    const std::wstring root = std::wstring(1, wchar_t(L'A' + letter)) + L":\\";
    AddFolderItem(nullptr, selection_.AddRoot(root), tv::DriveLabel(root), true);
  }
}

HTREEITEM frmMain::AddFolderItem(HTREEITEM parent, int node, const std::wstring& text, bool withChildren) {
  const std::wstring& path = selection_.Path(node);
  HTREEITEM item = tree_.InsertItem(parent, text, LPARAM(node), tv::SmallIconIndex(path),
                                    tv::SmallIconIndex(path, true), withChildren);
  // items_ and shownMarks_ are indexed by node id and grow together. For example, node 7 with a
  // size of 5 grows both to 8, filling the gap with nullptr and 0.
  if (items_.size() <= size_t(node)) {
    items_.resize(size_t(node) + 1, nullptr);
    shownMarks_.resize(size_t(node) + 1, 0);
  }
  items_[size_t(node)] = item;
  // A shown mark of 0 makes ShowMarks push the node's current mark to the new item.
  shownMarks_[size_t(node)] = 0;
  ShowMarks();
  return item;
}

int frmMain::AddChildFolder(HTREEITEM parent, const std::wstring& path, const std::wstring& name) {
  const int node = selection_.AddChild(NodeOfItem(parent), path);
  // The expand button appears only when the folder holds a sub-folder.
  AddFolderItem(parent, node, name, HasSubFolder(path));
  return node;
}

HTREEITEM frmMain::ItemOfNode(int node) const {
  // Returns nullptr for a negative node, such as tv::kNoNode, or for one never given an item.
  return node >= 0 && size_t(node) < items_.size() ? items_[size_t(node)] : nullptr;
}

int frmMain::NodeOfItem(HTREEITEM item) const { return item ? int(tree_.ItemParam(item)) : tv::kNoNode; }

int frmMain::SelectedNode() const { return NodeOfItem(tree_.Selected()); }

void frmMain::ShowMarks() {
  // A state change is sent only for items whose mark differs from the last one shown, so repeated
  // calls on a large tree cost one comparison per node.
  for (size_t node = 0; node < items_.size(); ++node) {
    const int mark = selection_.Mark(int(node));
    if (!items_[node] || shownMarks_[node] == mark) continue;
    TVITEMW item = {};
    item.mask = TVIF_STATE;
    item.hItem = items_[node];
    item.state = INDEXTOSTATEIMAGEMASK(mark);
    item.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(tree_.Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    shownMarks_[node] = mark;
  }
}

void frmMain::SetChildrenFlag(HTREEITEM item, bool children) {
  TVITEMW tv = {};
  tv.mask = TVIF_CHILDREN;
  tv.hItem = item;
  // cChildren decides whether the expand button is drawn, independent of any real child items.
  tv.cChildren = children ? 1 : 0;
  SendMessageW(tree_.Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
}

void frmMain::ExpandFolder(HTREEITEM item) {
  if (!item) return;
  // Selecting the item fires SelectionChanged, which calls ListFolder.
  tree_.Select(item);  // expanding lists the folder too
  // An item that already has children was read before, so it is not read again.
  if (tree_.FirstChild(item)) return;
  SetWaitCursor();
  {
    tv::clNoErrorBoxes quiet;
    auto found = SubFolders(selection_.Path(NodeOfItem(item)));
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return tv::ComparePathAZ(a.first, b.first) < 0; });
    for (const auto& folder : found) AddChildFolder(item, folder.first, folder.second);
    // A folder with no sub-folders loses its expand button.
    if (found.empty()) SetChildrenFlag(item, false);
  }
  SetArrowCursor();
}

void frmMain::ClickFolderState(HTREEITEM item) {
  if (!item) return;
  tree_.Select(item);
  // Order matters: the tree marks come first, then the list's checks re-read from the new
  // selection, then the status line.
  selection_.ClickFolder(NodeOfItem(item));
  ShowMarks();
  ShowChecks();
  UpdateStatus();
}

void frmMain::Refresh() {
  {
    tv::clNoErrorBoxes quiet;
    // Each root is refreshed recursively first. Then any drive whose label matches no shown root's
    // text is added as a new root.
    for (HTREEITEM root = tree_.FirstChild(TVI_ROOT); root; root = tree_.NextSibling(root)) RefreshItem(root);
    std::vector<std::wstring> rootTexts;
    for (HTREEITEM root = tree_.FirstChild(TVI_ROOT); root; root = tree_.NextSibling(root))
      rootTexts.push_back(tree_.ItemText(root));
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
      if (!(drives & (1u << letter))) continue;
      const std::wstring root = std::wstring(1, wchar_t(L'A' + letter)) + L":\\";
      const std::wstring label = tv::DriveLabel(root);
      if (std::find(rootTexts.begin(), rootTexts.end(), label) != rootTexts.end()) continue;
      AddFolderItem(nullptr, selection_.AddRoot(root), label, true);
      rootTexts.push_back(label);
    }
  }
  // The list is re-read so that files added or removed in the selected folder show up.
  ListFolder();
}

void frmMain::RefreshItem(HTREEITEM item) {
  for (HTREEITEM child = tree_.FirstChild(item); child; child = tree_.NextSibling(child)) RefreshItem(child);
  // The button is restored before the early return, so a folder that gained sub-folders can be
  // expanded again.
  SetChildrenFlag(item, true);
  // Folders never expanded have no children to compare, so they are read when expanded.
  if (!tree_.FirstChild(item)) return;
  std::vector<std::wstring> known;
  for (HTREEITEM child = tree_.FirstChild(item); child; child = tree_.NextSibling(child))
    known.push_back(tree_.ItemText(child));
  for (const auto& folder : SubFolders(selection_.Path(NodeOfItem(item))))
    if (std::find(known.begin(), known.end(), folder.second) == known.end())
      AddChildFolder(item, folder.first, folder.second);
}

void frmMain::GoToStartFolder() {
  if (startFolder_.empty()) return;
  SetWaitCursor();
  SendMessageW(tree_.Handle(), WM_SETREDRAW, FALSE, 0);
  const std::vector<std::wstring> steps = tv::StartFolderSteps(startFolder_);
  HTREEITEM parent = TVI_ROOT;
  // The walk goes one level per step, matching paths with tv::SamePathAZ. It stops at the first
  // step that has no item, leaving the tree expanded down to that point.
  for (size_t i = 0; i < steps.size(); ++i) {
    HTREEITEM found = nullptr;
    for (HTREEITEM item = tree_.FirstChild(parent); item && !found; item = tree_.NextSibling(item))
      if (tv::SamePathAZ(selection_.Path(NodeOfItem(item)), steps[i])) found = item;
    if (!found) break;
    if (i + 1 == steps.size()) {
      // Only the last step gets its mark clicked, which also selects and lists it. The steps above
      // it are expanded.
      ClickFolderState(found);
    } else {
      ExpandFolder(found);
      tree_.Expand(found);
      parent = found;
    }
  }
  SendMessageW(tree_.Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree_.Handle(), nullptr, TRUE);
  SetArrowCursor();
}

LRESULT frmMain::_TreeDrive::ItemExpanding(NMTREEVIEWW* info) {
  // Only expansion reads sub-folders. Collapsing does nothing here.
  if (info->action & TVE_EXPAND) owner_.ExpandFolder(info->itemNew.hItem);
  return 0;
}

LRESULT frmMain::_TreeDrive::SelectionChanged(NMTREEVIEWW*) {
  owner_.ListFolder();
  return 0;
}

LRESULT frmMain::_TreeDrive::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    TVHITTESTINFO hit = {};
    hit.pt = POINT{short(LOWORD(lParam)), short(HIWORD(lParam))};
    TreeView_HitTest(window, &hit);
    // A click on a state icon cycles the folder's mark through ClickFolderState instead of the
    // control's own check toggle.
    if (hit.hItem && (hit.flags & TVHT_ONITEMSTATEICON)) {
      SetFocus(window);
      owner_.ClickFolderState(hit.hItem);
      handled = true;
    }
  } else if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == (message == WM_KEYDOWN ? VK_SPACE : L' ')) {
    handled = true;  // the control's own check toggle stays off
  }
  return 0;
}
