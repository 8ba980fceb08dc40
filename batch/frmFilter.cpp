/*
 * Shows the audio type filter as a dialog of check rows and writes the user's choices back into
 * the caller's entry vector, which it holds by reference. OnInitialise builds the rows from
 * MakeFilterRows. Exclude All and Include All change only the row values. OnOK reads every row
 * back into FilterRows for ApplyFilterRows and then ends with 1. Each row's user field carries its
 * entry index, which links the sorted rows back to their entries.
 */
#include "frmFilter.h"

#include "NGdi.h"
#include "TvBatchResource.h"
#include "TvBatchShell.h"
#include "TvFilterRows.h"

INT_PTR frmFilter::Run(HWND owner) { return RunModal(resources_, MAKEINTRESOURCEW(IDD_TV_FILTER), owner); }

// A null template falls back to the same dialog resource that Run uses.
bool frmFilter::CreateModelessDialog(HWND owner, const DLGTEMPLATE* dialogTemplate) {
  return dialogTemplate ? CreateModeless(resources_, dialogTemplate, owner)
                        : CreateModeless(resources_, MAKEINTRESOURCEW(IDD_TV_FILTER), owner);
}

void frmFilter::OnInitialise() {
  // Dialog units, scaled rows: 21 pixels high at 96 dpi, names at 28, values at 150.
  list_.Create(false, Handle(), 21, 7, 7, 336, 254, 28, 150);
  NBitmap tick(static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(IDB_TV_RED_TICK), IMAGE_BITMAP, 0, 0, 0)));
  NBitmap box(static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(IDB_TV_EMPTY_BOX), IMAGE_BITMAP, 0, 0, 0)));
  list_.SetCheckImages(tick.Get(), box.Get());
  for (const tv::FilterRow& filterRow : tv::MakeFilterRows(entries_)) {
    NValueRow row;
    row.kind = nrkCheck;
    row.name = filterRow.text;
    // A check row holds its state as the text "1" or "0".
    row.value = filterRow.included ? L"1" : L"0";
    HICON shellIcon = tv::SmallTypeIcon(entries_[filterRow.entry].extension);
    row.icon = shellIcon;
    // The entry index travels with the row so that OnOK can map the sorted row back to its entry.
    row.user = std::intptr_t(filterRow.entry);
    list_.AddRow(row);  // the list keeps its own copy of the icon
    if (shellIcon) DestroyIcon(shellIcon);
  }
}

void frmFilter::SetAllRows(bool included) {
  for (int i = 0; i < list_.RowCount(); ++i) list_.SetRowValue(i, included ? L"1" : L"0");
  // Setting values does not repaint the list, so the whole list is invalidated here.
  InvalidateRect(list_.Window(), nullptr, TRUE);
}

void frmFilter::OnCommand(int id, HWND, int notification) {
  if (notification != BN_CLICKED) return;
  if (id == IDC_TV_EXCLUDE_ALL) SetAllRows(false);
  if (id == IDC_TV_INCLUDE_ALL) SetAllRows(true);
}

void frmFilter::OnOK() {
  // Any edit still open is committed first so that it counts in the values read below.
  list_.CommitEdit();
  std::vector<tv::FilterRow> rows;
  for (int i = 0; i < list_.RowCount(); ++i)
    rows.push_back(tv::FilterRow{list_.Row(i)->name, size_t(list_.Row(i)->user), list_.IsChecked(i)});
  tv::ApplyFilterRows(rows, entries_);
  EndModal(1);
}

LRESULT frmFilter::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  return list_.MessageFilter(message, wParam, lParam, handled);
}
