// Reading list views, tree views and list boxes back: item counts, texts
// and check states. The controls may live in a child process too (the
// request records are then placed in that process's memory; the system
// carries a list box's texts across itself).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace tvtest {

int ListViewCount(HWND list);
std::wstring ListViewText(HWND list, int row, int column = 0);
// The state-image check box of a row (LVS_EX_CHECKBOXES).
bool ListViewChecked(HWND list, int row);
int ListViewSelected(HWND list);  // the first selected row, -1 when none

HTREEITEM TreeViewRoot(HWND tree);
std::vector<HTREEITEM> TreeViewChildren(HWND tree, HTREEITEM parent);  // the roots for a null parent
std::wstring TreeViewText(HWND tree, HTREEITEM item);
// The state-image index of an item (TVS_CHECKBOXES: 1 unchecked, 2 checked;
// a third image is the control's own "partly" look).
int TreeViewStateImage(HWND tree, HTREEITEM item);
// Follows texts from the roots down ({L"C:", L"Music"}); null when a step is missing.
HTREEITEM TreeViewFind(HWND tree, const std::vector<std::wstring>& path);

// List boxes with strings (the value list is one: each row reads "name: value",
// or the name alone when the value is empty).
int ListBoxCount(HWND list);
std::wstring ListBoxText(HWND list, int row);
// The first row that equals `text` or begins with `text` + ": "; -1 when none.
int ListBoxFind(HWND list, const std::wstring& text);
// A list box among the descendants of `root` that holds such a row; null when none.
HWND FindListBoxWith(HWND root, const std::wstring& text);
// Selects a row of a value list as a user would, by keys (Home, then Down
// `row` times); true when that row is then the selected one.
bool SelectValueListRowByKeys(HWND list, int row);

}  // namespace tvtest
