// Reading list views back: item texts. The control may live in a child
// process too (the request record is then placed in that process's memory).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace tvtest {

std::wstring ListViewText(HWND list, int row, int column = 0);

}  // namespace tvtest
