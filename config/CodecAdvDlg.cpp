/*
 * Builds the codec options dialog. When it opens, it reads option rows from the program folder,
 * turns each into a value-list row and keeps the source rows in rows_, so list row i and rows_[i]
 * describe the same option. Save reads each drop list's chosen index back into rows_ and writes
 * every linked drop list to its registry place. OK and the close box call Save before ending, and
 * Cancel ends without it.
 */
#include "CodecAdvDlg.h"

#include "TvCodecSources.h"
#include "TvConfigResource.h"
#include "TvDialogTemplate.h"
#include "TvRowFit.h"

namespace {
constexpr int kNameColumn = 28;
constexpr int kValueColumn = 175;
}  // namespace

INT_PTR CodecAdvDlg::Run(HWND owner) {
  return RunModal(resources_, tv::DialogTemplate(resources_, IDD_TV_CODEC_ADVANCED), owner);
}

bool CodecAdvDlg::CreateModelessDialog(HWND owner) {
  return CreateModeless(resources_, tv::DialogTemplate(resources_, IDD_TV_CODEC_ADVANCED), owner);
}

void CodecAdvDlg::OnInitialise() {
  look_.Apply(*this, resources_);
  list_.Create(false, Handle(), 21, 7, 7, 314, 266, kNameColumn, kValueColumn);
  rows_ = tv::CodecOptionRowsOf(programFolder_);
  std::vector<NValueRow> shown;
  for (const tv::CodecOptionRow& option : rows_) {
    NValueRow row;
    row.name = option.name;
    switch (option.kind) {
      case tv::CodecOptionRowKind::Title: row.kind = nrkTitle; break;
      case tv::CodecOptionRowKind::Category: row.kind = nrkHeading; break;
      case tv::CodecOptionRowKind::Empty: break;
      case tv::CodecOptionRowKind::SubHeading: row.bold = true; break;
      case tv::CodecOptionRowKind::DropList:
        row.kind = nrkFixedDrop;
        row.entries = option.entries;
        // A selected index past the entries, such as 5 with three entries, leaves the shown value
        // empty instead of reading outside the list.
        if (option.selected < option.entries.size()) row.value = option.entries[option.selected];
        break;
    }
    // Every option row is pushed, Empty and headings included, so list indices match rows_
    // indices; LinkOf and Save rely on this.
    shown.push_back(std::move(row));
  }
  tv::FitRowsToList(list_, shown, kNameColumn, kValueColumn);
  for (const NValueRow& row : shown) list_.AddRow(row);
}

std::wstring CodecAdvDlg::LinkOf(int row) const {
  // A negative or past-the-end row gives an empty string instead of indexing rows_.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[size_t(row)].link : std::wstring();
}

void CodecAdvDlg::Save() {
  // With no list window there is nothing to read, so rows_ and the registry are left untouched.
  if (!list_.Window()) return;
  // Commits any edit in progress so the drop list indices read below include it.
  list_.CommitEdit();
  for (int i = 0; i < list_.RowCount() && i < static_cast<int>(rows_.size()); ++i) {
    if (rows_[size_t(i)].kind != tv::CodecOptionRowKind::DropList) continue;
    const int index = list_.DropListIndex(i);
    // No choice, reported as a negative index, is stored as entry 0.
    rows_[size_t(i)].selected = index < 0 ? 0u : static_cast<uint32_t>(index);
  }
  tv::SaveCodecOptionRows(rows_);
}

void CodecAdvDlg::OnOK() {
  Save();
  EndModal(1);
}

void CodecAdvDlg::OnCancel() { EndModal(0); }

// The close box saves but still ends with 0, the same result as Cancel; only OK ends with 1.
void CodecAdvDlg::OnClose() {
  Save();
  EndModal(0);
}

void CodecAdvDlg::OnDestroy() { list_.Clear(); }

LRESULT CodecAdvDlg::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  return list_.MessageFilter(message, wParam, lParam, handled);
}
