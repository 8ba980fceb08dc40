// The file list of the batch converter as data: one row per listed audio
// file, the row order by column, the name shown and the status line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TvNumberFormat.h"

namespace tv {

struct FileRow {
  std::wstring path;
  uint64_t size = 0;
  std::wstring typeName;
  uint64_t lastWrite = 0;  // the file system's time stamp
  bool checked = false;
};

enum FileColumn : int { kColumnName = 0, kColumnSize = 1, kColumnType = 2, kColumnDate = 3 };

// -1, 0 or 1: name by full path and type name with A-Z folded, size and date as numbers.
int CompareRows(const FileRow& a, const FileRow& b, int column);
// Row indices in display order (stable for equal rows).
std::vector<size_t> SortedRowOrder(const std::vector<FileRow>& rows, int column, bool descending);

// A header click: the clicked column becomes the sort column, ascending; a
// second click on the same column flips the direction.
struct SortState {
  int column = kColumnName;
  bool descending = false;
};
SortState ClickHeader(SortState current, int clickedColumn);

// The name column: the file name without its extension (from the last "."
// on); a name without "." stays whole.
std::wstring ListedName(const std::wstring& path);

// "<N> Audio Files Shown[ (<T>)][, <M> Files Selected (<U>)] in Folder: <folder>".
std::wstring BatchStatusText(const std::vector<FileRow>& rows, const std::wstring& folder,
                             const RegionalSettings& regional);

}  // namespace tv
