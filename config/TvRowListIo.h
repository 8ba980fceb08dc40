// The configuration lists' rows on the toolkit's value list: adding the
// built rows with their icons, copying the rows out for the platform-free
// rules and back, and storing every row that carries a registry link.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NValueList.h"
#include "TvOptionRows.h"

namespace tv {

// Settings read from the registry for the row tables.
OptionSettingsReader RegistrySettingsReader();

// Adds the rows (icons loaded from `resources` at the list's size); returns the
// first row's index. Rows added to an empty list are first fitted to it (TvRowFit.h).
int AddOptionRows(NValueList& list, const std::vector<OptionRow>& rows, HINSTANCE resources);

std::vector<NValueRow> RowsOf(const NValueList& list);
std::vector<std::wstring> KeysOf(const NValueList& list);
// Takes the rows' disabled states into the list and repaints it.
void ApplyDisabled(NValueList& list, const std::vector<NValueRow>& rows);
void ApplyDisabled(NValueList& list, const std::vector<std::pair<int, bool>>& changes);

// Stores, in row order, every row whose key is a registry link (generic rule).
void StoreLinkedRows(const NValueList& list);

// The list's value-list window: (0, 1) etc. in dialog units, 21-pixel rows,
// name column 28 and value column 150 pixels at 96 dpi.
constexpr int kConfigNameColumn = 28;
constexpr int kConfigValueColumn = 150;
bool CreateConfigList(NValueList& list, HWND parent, int x, int y, int width, int height);

}  // namespace tv
