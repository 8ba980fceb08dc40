// Room for long names in the configuration lists: a row whose name does not
// fit before the list's value column gets its own value position right after
// the name (as far as the list's width allows), instead of a cut name.
#pragma once
#include <windows.h>

#include "NValueList.h"

namespace tv {

// Sets row.valueX (96-dpi pixels, as the list takes it) when the name is
// wider than the room before `valueColumn`; `list` is the created list the
// row goes into, `nameColumn` and `valueColumn` the ones it was created with.
void FitValueToName(const NValueList& list, NValueRow& row, int nameColumn, int valueColumn);

}  // namespace tv
