/*
 * Reads list views, tree views and list boxes by sending their query messages. For list-view and
 * tree-view texts a request record and its text buffer are built in one block, copied into the
 * control's process when that is another one, and read back after the message; state queries and
 * list boxes need no block. TreeViewFind walks the tree level by level, expanding each parent
 * before listing its children.
 */
#include "CommonControls.h"

#include <cstring>

namespace tvtest {

namespace {

// Memory the control's process can read and write: ours, or a block in the
// other process.
class clSharedBlock {
 public:
  // For a control of this process neither process_ nor remote_ is set and the local bytes serve
  // directly; if OpenProcess fails, process_ stays null and the local bytes are used too.
  clSharedBlock(HWND control, size_t size) : size_(size), local_(size, 0) {
    DWORD owner = 0;
    GetWindowThreadProcessId(control, &owner);
    if (owner != GetCurrentProcessId()) {
      process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
      if (process_) remote_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  ~clSharedBlock() {
    // MEM_RELEASE frees the whole allocation and takes size 0.
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  clSharedBlock(const clSharedBlock&) = delete;
  clSharedBlock& operator=(const clSharedBlock&) = delete;

  char* Local() { return local_.data(); }
  // The address to hand the control, after copying the local bytes there.
  void* Send() {
    if (!process_) return local_.data();
    SIZE_T done = 0;
    WriteProcessMemory(process_, remote_, local_.data(), size_, &done);
    return remote_;
  }
  // The control's answer back into the local bytes.
  void Receive() {
    if (!process_) return;
    SIZE_T done = 0;
    ReadProcessMemory(process_, remote_, local_.data(), size_, &done);
  }
  // Where an offset inside the block lies in the control's process.
  void* At(size_t offset) { return (process_ ? static_cast<char*>(remote_) : local_.data()) + offset; }

 private:
  size_t size_;
  std::vector<char> local_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
};

const size_t kTextChars = 1024;

}  // namespace

int ListViewCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring ListViewText(HWND list, int row, int column) {
  // One block: the LVITEMW, then room for 1024 wide characters, with pszText pointing just past
  // the record as the control's process sees it.
  clSharedBlock block(list, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = static_cast<LPWSTR>(block.At(sizeof(LVITEMW)));
  item.cchTextMax = int(kTextChars);
  // The record is copied into the block only after pszText is set, so the copy sent carries the
  // control-side address.
  std::memcpy(block.Local(), &item, sizeof item);
  SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(block.Send()));
  block.Receive();
  const wchar_t* text = reinterpret_cast<const wchar_t*>(block.Local() + sizeof(LVITEMW));
  // wcsnlen keeps the read inside the buffer even when no terminator was written.
  return std::wstring(text, wcsnlen(text, kTextChars));
}

bool ListViewChecked(HWND list, int row) {
  const LRESULT state = SendMessageW(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEIMAGEMASK);
  // The state-image index sits in bits 12 to 15; with check boxes image 2 means checked, so state
  // 0x2000 reads as checked and 0x1000 as unchecked.
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

int ListViewSelected(HWND list) {
  // Starting from -1 searches from the first row.
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

HTREEITEM TreeViewRoot(HWND tree) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

std::vector<HTREEITEM> TreeViewChildren(HWND tree, HTREEITEM parent) {
  std::vector<HTREEITEM> items;
  // A null parent lists the roots: TVGN_ROOT gives the first root and TVGN_NEXT walks its siblings
  // like any child list.
  HTREEITEM item = parent ? reinterpret_cast<HTREEITEM>(
                                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)))
                          : TreeViewRoot(tree);
  while (item) {
    items.push_back(item);
    item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
  }
  return items;
}

std::wstring TreeViewText(HWND tree, HTREEITEM item) {
  clSharedBlock block(tree, sizeof(TVITEMW) + kTextChars * sizeof(wchar_t));
  TVITEMW record = {};
  record.mask = TVIF_TEXT | TVIF_HANDLE;
  record.hItem = item;
  record.pszText = static_cast<LPWSTR>(block.At(sizeof(TVITEMW)));
  record.cchTextMax = int(kTextChars);
  std::memcpy(block.Local(), &record, sizeof record);
  // A failed TVM_GETITEMW gives an empty text without reading the block back.
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.Send()))) return std::wstring();
  block.Receive();
  const wchar_t* text = reinterpret_cast<const wchar_t*>(block.Local() + sizeof(TVITEMW));
  return std::wstring(text, wcsnlen(text, kTextChars));
}

int TreeViewStateImage(HWND tree, HTREEITEM item) {
  const LRESULT state = SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK);
  // State 0x2000 gives 2, state 0 gives 0 (no state image).
  return static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12);
}

HTREEITEM TreeViewFind(HWND tree, const std::vector<std::wstring>& path) {
  HTREEITEM parent = nullptr;
  for (const std::wstring& step : path) {
    // Each parent is expanded before its children are listed, so children filled in on expansion
    // are there to find; the roots need none.
    if (parent) SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    HTREEITEM found = nullptr;
    for (HTREEITEM item : TreeViewChildren(tree, parent)) {
      if (TreeViewText(tree, item) == step) {
        found = item;
        break;
      }
    }
    // An empty path returns null too, since parent never leaves null.
    if (!found) return nullptr;
    parent = found;
  }
  return parent;
}

int ListBoxCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

std::wstring ListBoxText(HWND list, int row) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, row, 0);
  // LB_ERR (-1), as for a row out of range, gives an empty string.
  if (length == LB_ERR || length < 0) return std::wstring();
  // One extra character for the terminator LB_GETTEXT writes; the string is then cut to the length
  // it returns.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(got == LB_ERR || got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

int ListBoxFind(HWND list, const std::wstring& text) {
  const int count = ListBoxCount(list);
  for (int i = 0; i < count; ++i) {
    const std::wstring row = ListBoxText(list, i);
    // With text "Rate", both "Rate" and "Rate: 44100" match but "Rates: 2" does not: the first
    // text.size()+2 characters must equal "Rate: " exactly.
    if (row == text || row.compare(0, text.size() + 2, text + L": ") == 0) return i;
  }
  return -1;
}

HWND FindListBoxWith(HWND root, const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    HWND found;
  } search = {&text, nullptr};
  // Searches all descendants, not only direct children, and keeps the first matching list box in
  // enumeration order.
  EnumChildWindows(
      root,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // Sixteen characters hold "ListBox"; longer class names are cut and then fail the
        // comparison anyway.
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpiW(name, L"ListBox") != 0 || ListBoxFind(window, *s->text) < 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool SelectValueListRowByKeys(HWND list, int row) {
  // Home moves the selection to the first row and each Down one row further (row 0 sends Home
  // alone); the result checks that the control followed.
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  for (int i = 0; i < row; ++i) SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  return SendMessageW(list, LB_GETCURSEL, 0, 0) == row;
}

}  // namespace tvtest
