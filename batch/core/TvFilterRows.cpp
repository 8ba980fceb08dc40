/*
 * Converts audio type entries into sorted filter rows and writes the rows' states back. Each row
 * carries its entry's index, so the row order can differ from the entry order while
 * ApplyFilterRows still reaches the right entry.
 */
#include "TvFilterRows.h"

#include <algorithm>

#include "TvBatchPaths.h"

namespace tv {

std::vector<FilterRow> MakeFilterRows(const std::vector<AudioTypeEntry>& entries) {
  std::vector<FilterRow> rows;
  for (size_t i = 0; i < entries.size(); ++i)
    rows.push_back(FilterRow{entries[i].description + L"   (" + entries[i].extension + L")", i, !entries[i].excluded});
  std::stable_sort(rows.begin(), rows.end(),
                   [](const FilterRow& a, const FilterRow& b) { return ComparePathAZ(a.text, b.text) < 0; });
  return rows;
}

void ApplyFilterRows(const std::vector<FilterRow>& rows, std::vector<AudioTypeEntry>& entries) {
  // A row whose index is past the end of entries is skipped, and entries without a row keep their
  // state.
  for (const FilterRow& row : rows)
    if (row.entry < entries.size()) entries[row.entry].excluded = !row.included;
}

}  // namespace tv
