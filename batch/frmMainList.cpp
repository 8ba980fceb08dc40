// frmMain's file list: filling it from the selected folder, sorting by the
// header, check boxes and their zone, Ctrl+A, the context menu and the
// status line's numbers.
#include "frmMain.h"

#include <map>

#include "NMsImgDLL.h"
#include "NScreen.h"
#include "TvBatchResource.h"
#include "TvDiskWalker.h"
#include "TvFolder.h"
#include "TvRegionalSettings.h"

namespace {

// Width in pixels, measured from the left edge of a row's first column, within which a left click
// counts as a click on the check box. MessageHook tests clicks against it.
constexpr int kCheckZoneWidth = 20;

// The cursor helpers show the wait cursor during folder walks and restore the arrow when they
// finish.
void SetWaitCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT))); }
void SetArrowCursor() { SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW))); }

// A magenta-keyed bitmap resource drawn on a flat colour (for menu items).
HBITMAP BitmapOnColour(HINSTANCE resources, int id, COLORREF colour) {
  // Returns nullptr if the resource does not load. Otherwise the caller owns the returned bitmap,
  // which has the resource's size. Magenta pixels show the fill colour and all other pixels are
  // copied as they are.
  NBitmap keyed(static_cast<HBITMAP>(LoadImageW(resources, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0)));
  BITMAP info = {};
  if (!keyed || !GetObjectW(keyed.Get(), sizeof info, &info)) return nullptr;
  NWindowDC screen(nullptr);
  HBITMAP result = CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight);
  if (!result) return nullptr;
  NMemoryDC target(screen.Get()), source(screen.Get());
  NSelect selectTarget(target.Get(), result), selectSource(source.Get(), keyed.Get());
  RECT all = {0, 0, info.bmWidth, info.bmHeight};
  NBrush fill(CreateSolidBrush(colour));
  FillRect(target.Get(), &all, fill.Get());
  NMsImgDLL::Shared().TransparentBlt(target.Get(), 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0,
                                     info.bmWidth, info.bmHeight, RGB(255, 0, 255));
  return result;
}

// Passed through ListView_SortItems' LPARAM. It holds the rows that item params index into, the
// column for tv::CompareRows, and whether to negate the result.
struct SortContext {
  const std::vector<tv::FileRow>* rows;
  int column;
  bool descending;
};

// a and b are item params, that is, indexes into rows_ set when the item was inserted. For
// example, if CompareRows returns 1 for the descending case, the result is -1 and the two items
// swap order.
int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM context) {
  const auto* sort = reinterpret_cast<const SortContext*>(context);
  const int result = tv::CompareRows((*sort->rows)[size_t(a)], (*sort->rows)[size_t(b)], sort->column);
  return sort->descending ? -result : result;
}

// The small system-icon index per extension: files of one type share it,
// and asking by attributes keeps a large folder fast.
int TypeIconIndex(const std::wstring& extension) {
  // The cache lives for the whole process and also keeps failures (-1), so each extension is asked
  // of the shell at most once.
  static std::map<std::wstring, int> known;
  auto found = known.find(extension);
  if (found != known.end()) return found->second;
  SHFILEINFOW info = {};
  // The dummy name, such as "a.mp3" for ".mp3", does not need to exist, because
  // SHGFI_USEFILEATTRIBUTES makes the shell go by name and attributes only.
  const std::wstring name = L"a" + extension;
  const int index = SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES)
                        ? info.iIcon
                        : -1;
  known[extension] = index;
  return index;
}

}  // namespace

void frmMain::CreateList() {
  // LVS_SHAREIMAGELISTS keeps the list from destroying the shared system image lists when the list
  // itself is destroyed.
  list_.Create(Handle(), IDC_TV_LIST, divider_ + 4, 60, 300, 100, LVS_SHAREIMAGELISTS,
               LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  SendMessageW(list_.Handle(), WM_SETFONT, SendMessageW(Handle(), WM_GETFONT, 0, 0), FALSE);
  list_.SetImageList(tv::SystemImageList(false), LVSIL_NORMAL);
  list_.SetImageList(tv::SystemImageList(true), LVSIL_SMALL);
  // The two 16x16 header images are the ascending and descending triangles, masked on magenta.
  // Sort reads image 0 as ascending and image 1 as descending.
  sortImages_ = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  HBITMAP triangles = static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(IDB_TV_SORT), IMAGE_BITMAP, 0, 0, 0));
  if (sortImages_ && triangles) ImageList_AddMasked(sortImages_, triangles, RGB(255, 0, 255));
  // ImageList_AddMasked copies the bitmap, so the loaded bitmap is freed either way.
  if (triangles) DeleteObject(triangles);
  Header_SetImageList(ListView_GetHeader(list_.Handle()), sortImages_);
  // Widths as at 96 dots per inch, scaled for the screen.
  list_.AddColumn(L"Name", NScale(250), LVCFMT_LEFT);
  list_.AddColumn(L"Size", NScale(75), LVCFMT_RIGHT);
  list_.AddColumn(L"Type", NScale(150), LVCFMT_LEFT);
  list_.AddColumn(L"Date Modified", NScale(120), LVCFMT_LEFT);
  // The menu bitmaps are drawn on the menu colour at creation time, for ShowListMenu's check-all
  // and uncheck-all items.
  redTick_.Reset(BitmapOnColour(resources_, IDB_TV_RED_TICK, GetSysColor(COLOR_MENU)));
  emptyBox_.Reset(BitmapOnColour(resources_, IDB_TV_EMPTY_BOX, GetSysColor(COLOR_MENU)));
}

bool frmMain::IsFileSelected(int row) const {
  // Any row outside rows_ counts as not selected, so a bad item param reads as unchecked instead
  // of indexing past the end.
  return row >= 0 && size_t(row) < rows_.size() && selection_.IsFileSelected(SelectedNode(), rows_[size_t(row)].path);
}

void frmMain::ListFolder() {
  if (!list_.Handle()) return;
  SetWaitCursor();
  // Redraw stays off while the rows are rebuilt, and filling_ makes ItemChanged ignore the check
  // states set here so they do not reach ToggleRow.
  SendMessageW(list_.Handle(), WM_SETREDRAW, FALSE, 0);
  filling_ = true;
  rows_.clear();
  list_.DeleteAll();
  const int node = SelectedNode();
  if (node != tv::kNoNode) {
    tv::clNoErrorBoxes quiet;
    const tv::RegionalSettings regional = tv::LoadRegionalSettings();
    tv::clFileDateTexts dates;
    tv::clFolderEnum entries(selection_.Path(node), L"*", true);
    while (entries.Next()) {
      if (!types_.IsAudioFile(entries.Name())) continue;
      const std::wstring extension = tv::ExtensionOfName(entries.Name());
      tv::FileRow row;
      row.path = entries.FullPath();
      row.size = entries.Size();
      row.typeName = typeNames_.Name(extension);
      row.lastWrite = entries.LastWriteTime();
      row.checked = selection_.IsFileSelected(node, row.path);
      rows_.push_back(row);
      // The item's param is the row's index in rows_. Sorting later reorders items but never
      // rows_, so every lookup goes through ItemParam.
      const int item = list_.InsertItem(-1, tv::ListedName(row.path), TypeIconIndex(extension), LPARAM(rows_.size() - 1));
      list_.SetItemText(item, 1, tv::SizeToText(int64_t(row.size), true, regional));
      list_.SetItemText(item, 2, row.typeName);
      list_.SetItemText(item, 3, dates.Text(row.lastWrite));
      if (row.checked) list_.SetChecked(item, true);  // new rows start unchecked
    }
  }
  filling_ = false;
  SendMessageW(list_.Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_.Handle(), nullptr, TRUE);
  // Sorting happens after the fill so new rows follow the column and direction currently shown in
  // the header.
  Sort();
  UpdateStatus();
  SetArrowCursor();
}

void frmMain::Sort() {
  // The sort column is the header item that carries an image (0 ascending, 1 descending).
  SortContext context = {&rows_, tv::kColumnName, false};
  HWND header = ListView_GetHeader(list_.Handle());
  // With no header image, the default of Name ascending stands. If more than one column had an
  // image, the last one wins.
  for (int column = 0; column < 4; ++column) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (Header_GetItem(header, column, &item) && (item.fmt & HDF_IMAGE)) {
      context.column = column;
      context.descending = item.iImage != 0;
    }
  }
  // filling_ is set during the reorder so that any item-change notifications it raises do not
  // toggle rows.
  filling_ = true;
  SendMessageW(list_.Handle(), WM_SETREDRAW, FALSE, 0);
  ListView_SortItems(list_.Handle(), CompareItems, reinterpret_cast<LPARAM>(&context));
  SendMessageW(list_.Handle(), WM_SETREDRAW, TRUE, 0);
  filling_ = false;
  InvalidateRect(list_.Handle(), nullptr, TRUE);
}

void frmMain::SetHeaderSort(tv::SortState state) {
  HWND header = ListView_GetHeader(list_.Handle());
  for (int column = 0; column < 4; ++column) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    if (!Header_GetItem(header, column, &item)) continue;
    item.mask = HDI_FORMAT | HDI_IMAGE;
    // Every column loses its image first. If state.column is outside 0 to 3, no header shows a
    // triangle and Sort falls back to Name ascending.
    item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
    item.iImage = 0;
    if (column == state.column) {
      item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
      item.iImage = state.descending ? 1 : 0;
    }
    Header_SetItem(header, column, &item);
  }
}

// Re-reads every row's check from selection_ after the folder's selection has changed, with
// notifications ignored through filling_.
void frmMain::ShowChecks() {
  filling_ = true;
  SendMessageW(list_.Handle(), WM_SETREDRAW, FALSE, 0);
  for (int item = 0; item < list_.Count(); ++item) {
    // The item's param, not the item position, gives the row, because the list may be sorted.
    const int row = int(list_.ItemParam(item));
    const bool checked = IsFileSelected(row);
    rows_[size_t(row)].checked = checked;
    list_.SetChecked(item, checked);
  }
  SendMessageW(list_.Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_.Handle(), nullptr, TRUE);
  filling_ = false;
}

void frmMain::ToggleRow(int item, bool checked) {
  const int row = int(list_.ItemParam(item));
  if (row < 0 || size_t(row) >= rows_.size()) return;
  const int node = SelectedNode();
  rows_[size_t(row)].checked = checked;
  selection_.ToggleFile(node, rows_[size_t(row)].path, checked);
  // In a bulk change, the ancestor marks and the status line are updated once by SetRowChecks at
  // the end instead of once per row.
  if (bulk_) return;
  selection_.UpdateAncestorMarks(node);
  ShowMarks();
  UpdateStatus();
}

// items and checked are parallel, so checked[i] is the new state for items[i]. bulk_ holds back
// the per-row updates until the loop ends.
void frmMain::SetRowChecks(const std::vector<int>& items, const std::vector<bool>& checked) {
  bulk_ = true;
  for (size_t i = 0; i < items.size(); ++i) {
    if (list_.IsItemChecked(items[i]) == checked[i])
      ToggleRow(items[i], checked[i]);  // unchanged boxes are toggled all the same
    else
      list_.SetChecked(items[i], checked[i]);  // toggled through the change notification
  }
  bulk_ = false;
  selection_.UpdateAncestorMarks(SelectedNode());
  ShowMarks();
  UpdateStatus();
}

void frmMain::ListCommand(int command) {
  std::vector<int> items;
  std::vector<bool> checked;
  for (int item = 0; item < list_.Count(); ++item) {
    items.push_back(item);
    // Check All sets every row and Uncheck All clears every row. Invert gives each row the
    // opposite of its current box.
    checked.push_back(command == IDM_TV_CHECK_ALL ? true
                      : command == IDM_TV_UNCHECK_ALL ? false
                                                      : !list_.IsItemChecked(item));
  }
  // Any other command leaves all checks unchanged.
  if (command != IDM_TV_CHECK_ALL && command != IDM_TV_UNCHECK_ALL && command != IDM_TV_INVERT) return;
  SendMessageW(list_.Handle(), WM_SETREDRAW, FALSE, 0);
  SetRowChecks(items, checked);
  SendMessageW(list_.Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_.Handle(), nullptr, TRUE);
}

void frmMain::CheckBoxZoneClick(int x, int y, int) {
  LVHITTESTINFO hit = {};
  hit.pt = POINT{x, y};
  ListView_SubItemHitTest(list_.Handle(), &hit);
  const int item = hit.iItem;
  // The clicked item's box decides the new state for every affected item. For example, if three
  // rows are selected and the clicked one is unchecked, all three become checked.
  const bool state = !list_.IsItemChecked(item);
  const bool inSelection = ListView_GetItemState(list_.Handle(), item, LVIS_SELECTED) != 0 &&
                           ListView_GetSelectedCount(list_.Handle()) > 1;
  std::vector<int> items;
  if (inSelection) {
    for (int i = ListView_GetNextItem(list_.Handle(), -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_.Handle(), i, LVNI_SELECTED))
      items.push_back(i);
  } else {
    // A click outside a multi-selection moves the selection and focus to just the clicked item,
    // which is then the only one changed.
    ListView_SetItemState(list_.Handle(), -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list_.Handle(), item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    items.push_back(item);
  }
  SetRowChecks(items, std::vector<bool>(items.size(), state));
}

void frmMain::ShowListMenu() {
  HMENU menu = LoadMenuW(resources_, MAKEINTRESOURCEW(IDM_TV_BATCH_LIST));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  // The bitmaps are placed on menu items by command id (FALSE means by command, not position).
  // redTick_ and emptyBox_ keep owning them.
  for (const auto& image : {std::make_pair(IDM_TV_CHECK_ALL, redTick_.Get()),
                            std::make_pair(IDM_TV_UNCHECK_ALL, emptyBox_.Get())}) {
    MENUITEMINFOW info = {sizeof info};
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = image.second;
    SetMenuItemInfoW(popup, UINT(image.first), FALSE, &info);
  }
  POINT at = {};
  GetCursorPos(&at);
  // TPM_RETURNCMD returns the chosen command id instead of posting WM_COMMAND, and returns 0 if
  // the menu is dismissed.
  const int command = int(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr));
  DestroyMenu(menu);
  if (command) ListCommand(command);
}

LRESULT frmMain::_ListFiles::ItemChanged(NMLISTVIEW* info) {
  // Only state changes outside a fill or sort are considered, on a real item.
  if (owner_.filling_ || info->iItem < 0 || !(info->uChanged & LVIF_STATE)) return 0;
  // Changes to selection or focus alone are skipped. Only a change to the check state image
  // counts.
  if (!((info->uNewState ^ info->uOldState) & LVIS_STATEIMAGEMASK)) return 0;
  // With LVS_EX_CHECKBOXES, state image 2 is the checked box and 1 is the unchecked one.
  owner_.ToggleRow(info->iItem, (info->uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
  return 0;
}

LRESULT frmMain::_ListFiles::ColumnClick(NMLISTVIEW* info) {
  // The header images are set before sorting because Sort reads the column and direction back from
  // them.
  owner_.sort_ = tv::ClickHeader(owner_.sort_, info->iSubItem);
  owner_.SetHeaderSort(owner_.sort_);
  owner_.Sort();
  return 0;
}

LRESULT frmMain::_ListFiles::KeyDown(NMLVKEYDOWN* info) {
  // GetKeyState returns a negative value while Ctrl is held down. Item -1 applies the state to
  // every item.
  if ((info->wVKey == 'A' || info->wVKey == 'a') && GetKeyState(VK_CONTROL) < 0)
    ListView_SetItemState(Handle(), -1, LVIS_SELECTED, LVIS_SELECTED);  // selection, not checks
  return 0;
}

LRESULT frmMain::_ListFiles::RightClicked(NMITEMACTIVATE*) {
  owner_.ShowListMenu();
  return 0;
}

LRESULT frmMain::_ListFiles::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return 0;
  // The short casts keep the sign for coordinates left of or above the client area.
  const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  LVHITTESTINFO hit = {};
  hit.pt = POINT{x, y};
  if (ListView_SubItemHitTest(window, &hit) < 0 || hit.iItem < 0) return 0;
  RECT name = {};
  ListView_GetSubItemRect(window, hit.iItem, 0, LVIR_BOUNDS, &name);
  // Clicks more than kCheckZoneWidth pixels right of the row's left edge keep the list's normal
  // handling.
  if (x - name.left > kCheckZoneWidth) return 0;
  SetFocus(window);
  owner_.CheckBoxZoneClick(x, y, int(wParam));
  // Marking the click as handled keeps the list from processing the same click as its own
  // selection or check change.
  handled = true;
  return 0;
}
