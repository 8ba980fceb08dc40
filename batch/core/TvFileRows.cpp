/*
 * Orders, labels and summarises the rows of the file list. CompareRows gives a three-way result
 * for one column, and SortedRowOrder turns it into an index permutation without moving the rows.
 * ClickHeader computes the next sort state, which callers pass back in on the next click.
 * ListedName and BatchStatusText derive the text shown for a row and for the status line.
 */
#include "TvFileRows.h"

#include <algorithm>
#include <numeric>

#include "TvBatchPaths.h"

namespace tv {

int CompareRows(const FileRow& a, const FileRow& b, int column) {
  switch (column) {
    case kColumnSize:
      return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    case kColumnType:
      return ComparePathAZ(a.typeName, b.typeName);
    case kColumnDate:
      return a.lastWrite == b.lastWrite ? 0 : (a.lastWrite < b.lastWrite ? -1 : 1);
    default:
      return ComparePathAZ(a.path, b.path);
  }
}

std::vector<size_t> SortedRowOrder(const std::vector<FileRow>& rows, int column, bool descending) {
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Sorting indices leaves rows untouched, and stable_sort keeps rows with equal keys in their
  // original order.
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const int result = CompareRows(rows[x], rows[y], column);
    // Descending flips the test rather than reversing the result, so ties still keep ascending
    // index order.
    return descending ? result > 0 : result < 0;
  });
  return order;
}

SortState ClickHeader(SortState current, int clickedColumn) {
  // For example, size ascending plus a click on size gives size descending, while a click on date
  // gives date ascending.
  if (current.column == clickedColumn) return SortState{clickedColumn, !current.descending};
  return SortState{clickedColumn, false};
}

std::wstring ListedName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'\\');
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of(L'.');
  // The dot is searched only within the name, so "C:\a.b\README" gives "README" and
  // "C:\x\song.live.mp3" gives "song.live".
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring BatchStatusText(const std::vector<FileRow>& rows, const std::wstring& folder,
                             const RegionalSettings& regional) {
  uint64_t total = 0, checkedTotal = 0;
  int32_t checked = 0;
  for (const FileRow& row : rows) {
    total += row.size;
    if (row.checked) {
      ++checked;
      checkedTotal += row.size;
    }
  }
  std::wstring text = IntToText(int32_t(rows.size())) + L" Audio Files Shown";
  // A zero total leaves out the bracket, and no checked rows leaves out the selected part, so 3
  // empty unchecked rows give "3 Audio Files Shown in Folder: " plus the folder.
  if (total != 0) text += L" (" + SizeToText(int64_t(total), false, regional) + L")";
  if (checked != 0)
    text += L", " + IntToText(checked) + L" Files Selected (" + SizeToText(int64_t(checkedTotal), false, regional) + L")";
  return text + L" in Folder: " + folder;
}

}  // namespace tv
