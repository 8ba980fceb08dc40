/*
 * Builds the update check's texts and turns the versions file into records, compares them with the
 * installed front end and encoders, and lays out the rows of the updates list. Data runs
 * ParseVersionsFile and BuildProductEntries into FindUpdates, then BuildUpdateRows; IsWebAddress
 * decides whether a row's link may be opened.
 */
#include "TvUpdateVersions.h"

#include <algorithm>

#include "TvCodecRows.h"
#include "TvString.h"

namespace tv {

std::wstring UpdateQuestionText() {
  return std::wstring(L"Connect to ") + kUpdateSiteName + L" and check for updates?";
}

std::wstring UpdateConnectionFailedText() {
  return std::wstring(L"Unable to connect to ") + kUpdateSiteName + L", check internet connection / firewall";
}

std::vector<VersionRecord> ParseVersionsFile(const std::wstring& text) {
  const std::vector<std::wstring> lines = TextLines(text);
  std::vector<VersionRecord> records;
  // Each record takes three lines in a row; with seven lines, two records are made and the last
  // line is dropped.
  for (size_t i = 0; i + 3 <= lines.size(); i += 3) records.push_back({lines[i], lines[i + 1], lines[i + 2]});
  return records;
}

std::vector<ProductEntry> BuildProductEntries(const std::wstring& frontEndVersion,
                                              std::vector<InstalledEncoder> encoders) {
  std::vector<ProductEntry> products;
  // The front end comes first, and only when its version is known.
  if (!frontEndVersion.empty()) products.push_back({kFrontEndProductName, frontEndVersion, ProductKind::Program});
  std::stable_sort(encoders.begin(), encoders.end(), [](const InstalledEncoder& a, const InstalledEncoder& b) {
    // Sorting is by file name after the last slash or backslash, case ignored; a path with neither
    // sorts by its whole text, and the stable sort keeps equal names in their given order.
    return LessNoCase(a.path.substr(a.path.find_last_of(L"\\/") + 1), b.path.substr(b.path.find_last_of(L"\\/") + 1));
  });
  for (const InstalledEncoder& encoder : encoders)
    if (!encoder.version.empty()) products.push_back({CodecStem(encoder.path), encoder.version, ProductKind::Codec});
  return products;
}

std::vector<UpdateEntry> FindUpdates(const std::vector<ProductEntry>& products,
                                     const std::vector<VersionRecord>& records) {
  std::vector<UpdateEntry> updates;
  // Any version difference counts as an update, not only a newer one; updates follow the records'
  // order, and a product named by two records appears twice.
  for (const VersionRecord& record : records)
    for (const ProductEntry& product : products)
      if (EqualsNoCase(product.name, record.name) && !EqualsNoCase(product.version, record.version))
        updates.push_back({product.name, product.kind, record.version, record.link});
  return updates;
}

std::vector<UpdateRow> BuildUpdateRows(const std::vector<UpdateEntry>& updates) {
  std::vector<UpdateRow> rows;
  // The title row is always present, even with no updates.
  rows.push_back({UpdateRowKind::Title, L"Updates Available", L"", L""});
  bool programHeading = false, codecHeading = false;
  for (const UpdateEntry& update : updates) {
    if (update.kind == ProductKind::Program && !programHeading) {
      rows.push_back({UpdateRowKind::Category, L"Program Updates", L"", L""});
      programHeading = true;
    }
    if (update.kind == ProductKind::Codec && !codecHeading) {
      // The blank spacer comes only when program rows came before; if a codec update comes first,
      // the program heading follows the codecs with no spacer.
      if (programHeading) rows.push_back({UpdateRowKind::Empty, L"", L"", L""});
      rows.push_back({UpdateRowKind::Category, L"Codec Updates", L"", L""});
      codecHeading = true;
    }
    rows.push_back({UpdateRowKind::Update, update.name, L"Update to: " + update.newVersion, update.link});
  }
  return rows;
}

bool IsWebAddress(const std::wstring& link) {
  size_t hostStart = 0;
  if (StartsWithNoCase(link, L"http://")) hostStart = 7;
  else if (StartsWithNoCase(link, L"https://")) hostStart = 8;
  else return false;
  if (hostStart >= link.size()) return false;
  const wchar_t first = link[hostStart];
  // A host that starts with one of these characters is rejected.
  if (first == L'/' || first == L'\\' || first == L':' || first == L'?' || first == L'#' || first == L'@') return false;
  // The whole link is scanned, scheme included, for spaces, control characters, quotes and
  // backslashes.
  for (wchar_t c : link)
    if (c <= 0x20 || c == 0x7F || c == L'"' || c == L'\\') return false;
  return true;
}

std::wstring NotWebAddressText(const std::wstring& link) {
  return L"The link \"" + link + L"\" is not a web address; it was not opened.";
}

}  // namespace tv
