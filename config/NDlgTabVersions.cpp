/*
 * Shows the Versions tab. Its rows come once from the front end's version file and become
 * value-list rows; only plain rows get the program icon. rows_ is kept so "Copy Versions to
 * Clipboard" copies the same rows that are shown. The buttons reach the update check and the copy
 * through OnCommand.
 */
#include "NDlgTabVersions.h"

#include "NScreen.h"
#include "TvCodecRows.h"
#include "TvConfigResource.h"
#include "TvCopiedToClipboard.h"
#include "TvUpdateCheck.h"

void NDlgTabVersions::OnInitialise() {
  list_.Create(false, Handle(), 37, 0, 1, 327, 262, 28, 300);
  rows_ = tv::VersionsTabRows(tv::ReadVersionText(programFolder_, tv::kFrontEndVersionFile));
  // One scaled icon size is used for every row.
  const int size = NScale(16);
  for (const tv::VersionsRow& version : rows_) {
    NValueRow row;
    row.name = version.name;
    row.value = version.value;
    HICON icon = nullptr;
    switch (version.kind) {
      case tv::VersionsRowKind::Title: row.kind = nrkTitle; break;
      case tv::VersionsRowKind::Link: row.kind = nrkLink; break;
      case tv::VersionsRowKind::Plain:
        row.kind = nrkPlain;
        // Only plain rows load the program icon; title and link rows have none.
        icon = static_cast<HICON>(
            LoadImageW(resources_, MAKEINTRESOURCEW(IDI_TV_CONFIG), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        break;
    }
    row.icon = icon;
    // If the icon fails to load, it stays null and no icon offset is set.
    if (icon) row.iconX = 8;  // before the name (the name column starts at 28)
    list_.AddRow(row);  // keeps its own copy of the icon
    // The list keeps its own copy, so the loaded icon is destroyed after AddRow.
    if (icon) DestroyIcon(icon);
  }
}

void NDlgTabVersions::OnDestroy() { list_.Clear(); }

void NDlgTabVersions::OnCommand(int id, HWND, int notification) {
  // Only button clicks are handled.
  if (notification != BN_CLICKED) return;
  if (id == IDC_TV_CHECK_UPDATES) CheckForUpdates();
  if (id == IDC_TV_COPY_VERSIONS) CopyVersions();
}

void NDlgTabVersions::CheckForUpdates() {
  tv::clUpdateCheck check(GetAncestor(Handle(), GA_ROOT), programFolder_, resources_);
  check.Run();
}

void NDlgTabVersions::CopyVersions() {
  // The copied text is built from the rows read at initialisation.
  tv::PutAnsiTextOnClipboard(Handle(), tv::VersionsClipboardText(rows_));
  tv::ShowCopiedTip(tip_, resources_);
}

LRESULT NDlgTabVersions::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const LRESULT result = list_.MessageFilter(message, wParam, lParam, handled);
  if (handled) return result;
  return clWhitePage::MessageHook(window, message, wParam, lParam, handled);
}
