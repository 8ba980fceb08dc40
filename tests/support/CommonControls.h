// Reading list views and tree views back: item counts, texts and check
// states. The controls may live in a child process too (the request records
// are then placed in that process's memory).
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

}  // namespace tvtest
