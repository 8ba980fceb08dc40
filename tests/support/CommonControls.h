// Reading list views and list boxes back: item texts. The controls may live
// in a child process too (a list view's request record is then placed in that
// process's memory; the system carries a list box's texts across itself).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace tvtest {

std::wstring ListViewText(HWND list, int row, int column = 0);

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
