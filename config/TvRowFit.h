// Keeps the configuration lists readable in any font the system gives the
// dialogs: a name that runs into its row's value pushes that row's value
// further right, and a row without a value that is too long for the list gets
// a smaller font (one height for all notes of the list, so that they still
// read as one block).
#pragma once
#include <vector>

#include "NValueList.h"
#include "TvOptionRows.h"

namespace tv {

// Measures the rows as `list` lays them out (its width, columns and font) and
// adjusts `rows` (96-dpi units, as they are added). True when any changed.
bool FitRowsToList(const NValueList& list, std::vector<OptionRow>& rows);
// The same for rows of a list created with other columns (96-dpi units); a
// row's layout keeps room for an icon when it carries one.
bool FitRowsToList(const NValueList& list, std::vector<NValueRow>& rows, int nameColumn, int valueColumn);

}  // namespace tv
