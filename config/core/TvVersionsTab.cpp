/*
 * Builds the Versions tab's three rows and the clipboard text; since only plain rows are copied,
 * the clipboard gets only the front end's name and its version.
 */
#include "TvVersionsTab.h"

#include "TvUpdateVersions.h"

namespace tv {

std::vector<VersionsRow> VersionsTabRows(const std::wstring& frontEndVersion) {
  return {{VersionsRowKind::Title, L"Tonvera Versions", L""},
          {VersionsRowKind::Plain, kFrontEndProductName, frontEndVersion},
          {VersionsRowKind::Link, L"Support Link", kSupportAddress}};
}

std::wstring VersionsClipboardText(const std::vector<VersionsRow>& rows) {
  std::wstring text;
  for (const VersionsRow& row : rows)
    if (row.kind == VersionsRowKind::Plain) text += row.name + L"\r\n" + row.value + L"\r\n";
  return text;
}

}  // namespace tv
