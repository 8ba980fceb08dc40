/*
 * Builds the options tab's rows in display order from settings read through the caller's reader,
 * each row tied to a registry link under the given root, and derives the proxy rows' enable state
 * and Auto Detect's parse from rows found by name. The local lambdas share the growing row vector:
 * each adds one row kind, and the check helper returns the new row's index so a button caption can
 * be set on it.
 */
#include "TvOptionRows.h"

#include "NValueRules.h"
#include "TvRegLink.h"

namespace tv {
namespace {

// Check rows carry their state as the value text "1" or "0".
std::wstring Check(bool checked) { return checked ? L"1" : L"0"; }

}  // namespace

NValueRow MakeRow(int kind, const std::wstring& name, const std::wstring& value) {
  NValueRow row;
  row.kind = kind;
  row.name = name;
  row.value = value;
  return row;
}

std::vector<OptionRow> BuildOptionRows(const OptionSettingsReader& read, const std::wstring& root, bool ntFamily) {
  namespace s = setting;
  std::vector<OptionRow> rows;
  // Headings, notes and the Units caption are added with no key and no icon, so they link to
  // nothing.
  auto add = [&rows](NValueRow row, std::wstring key = std::wstring(), OptionIcon icon = OptionIcon::None) {
    rows.push_back(OptionRow{std::move(row), std::move(key), icon});
  };
  auto link = [&root](const SettingDef& def, bool inverted) { return MakeRegLink(root, def.key, def.name, inverted); };
  // A check row bound to a DWORD switch; inverted switches are checked when 0.
  auto check = [&](const wchar_t* name, const SettingDef& def, bool inverted) {
    // Example: TvxNoConvTo stored as 0 and inverted gives a checked row, value "1".
    NValueRow row = MakeRow(nrkCheck, name, Check(CheckedFromStored(read.dword(def), inverted)));
    return std::make_pair(row, link(def, inverted));
  };
  auto addCheck = [&](const wchar_t* name, const SettingDef& def, bool inverted) {
    auto made = check(name, def, inverted);
    add(made.first, made.second);
    // The index is valid only until the next add, so callers use it at once.
    return static_cast<int>(rows.size()) - 1;
  };
  auto greyNote = [&](const wchar_t* text) {
    NValueRow row = MakeRow(nrkPlain, text);
    row.nameColour = kNoteGrey;
    add(row);
  };
  auto drop = [&](const wchar_t* name, const SettingDef& def, OptionIcon icon, std::vector<std::wstring> entries) {
    NValueRow row = MakeRow(nrkFixedDrop, name);
    const uint32_t index = read.dword(def);
    // A stored index past the list falls back to the first entry; for the Time list, a stored 7
    // shows "[Auto]".
    row.value = index < entries.size() ? entries[index] : entries.front();
    row.entries = std::move(entries);
    add(row, link(def, false), icon);
  };
  auto text = [&](const wchar_t* name, const SettingDef& def, bool setWhenEmpty) {
    std::wstring value = read.text(def);
    // Only the proxy address and port show "<set>" when empty; StoredValueOf writes that text back
    // as "", so the placeholder is never stored.
    if (setWhenEmpty && value.empty()) value = L"<set>";
    add(MakeRow(nrkText, name, value), link(def, false));
  };

  add(MakeRow(nrkTitle, L"Tunemill Options"));
  add(MakeRow(nrkHeading, L"Windows Explorer Integration"));
  addCheck(L"'Convert To' on Right Click Menu", s::TvxNoConvTo, true);
  addCheck(L"'Edit ID Tags' on Right Click Menu", s::TvxNoEditTag, true);
  addCheck(L"'Tonvera Batch Convert' Folder Right Click Menu", s::TvxFolderBC, false);
  // The Advanced button is attached to the row just added, through the index addCheck returns.
  rows[addCheck(kRowInfoTips, s::TvxNoInfoTips, true)].row.buttonText = L"Advanced";
  rows[addCheck(kRowColumns, s::TvxNoExplorerColumns, true)].row.buttonText = L"Advanced";
  // Without the NT family the property sheet row is left out, so later rows move up and callers
  // find rows by name, not by position.
  if (ntFamily) addCheck(L"Property Sheet 'Audio Properties' Page", s::TvxNoExpProp, true);
  add(MakeRow(nrkHeading, L"Internet"));
  addCheck(kRowInternet, s::NoInternetForTV, true);
  greyNote(L"Used for CD track names and album art from the online metadata services");
  rows[addCheck(kRowProxy, s::CDProxy, false)].row.buttonText = L"Auto Detect";
  text(kRowProxyAddress, s::CDCDDBProxyServer, true);
  text(kRowProxyPort, s::CDCDDBProxyPort, true);
  text(kRowProxyUser, s::CDCDDBProxyUser, false);
  text(kRowProxyPassword, s::CDCDDBProxyPass, false);
  add(MakeRow(nrkHeading, L"Professional Features"));
  addCheck(L"Professional Frequency Conversion (SSRC)", s::TvxProfFreqConversion, false);
  NValueRow units = MakeRow(nrkPlain, L"Units");
  units.bold = true;
  add(units);
  drop(L"Time :", s::UnitsTime, OptionIcon::Clock,
       {L"[Auto]", L"xx:xx  :  13:45", L"xx:xx:xx  :  00:13:45", L"xx:xx:xx.xxx  :  00:13:45.750",
        L"Text  :  13 Minutes 45 Seconds"});
  drop(L"File Sizes :", s::UnitsFileSize, OptionIcon::Document,
       {L"[Auto]", L"GB / MB / KB  :  4.56 MB", L"Always KB  :  4,560 KB", L"x,xxx,xxx bytes  :  4,560,562 bytes"});
  drop(L"Channels :", s::UnitsChannels, OptionIcon::Channels,
       {L"x [Description]  :  2 (stereo)", L"x  :  2", L"Description  :  Stereo"});
  drop(L"Bit Rate :", s::UnitsBitRate, OptionIcon::Wave,
       {L"xxx kbps  [Description]  :  1,411 kbps (CD)", L"xxx kbps  :  1,411 kbps", L"xxx,xxx kbps  :  1,411,000 bps"});
  drop(L"Frequency :", s::UnitsFreq, OptionIcon::Sine, {L"xx.x KHz  :  44.1 KHz", L"xx,xxx Hz  :  44,100 Hz"});
  addCheck(L"Append [CD / DVD / DAT] to frequencies, bits & channels", s::TvxNoCDDvdDatHelper, true);
  add(MakeRow(nrkHeading, L""));
  // The debug row has the marker as its key instead of a registry link, so ParseRegLink rejects it
  // and the dialog handles it by name; it is checked when the stored value is non-zero, with no
  // inversion.
  add(MakeRow(nrkCheck, L"Tunemill Debug", Check(read.dword(s::Debug) != 0)), kDebugMarker);
  greyNote(L"Detailled conversion information. Enable only if asked.");
  return rows;
}

// Names compare exactly, case included.
int FindRowByName(const std::vector<NValueRow>& rows, const std::wstring& name) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::pair<int, bool>> ProxyRule(const std::vector<NValueRow>& rows) {
  const int internet = FindRowByName(rows, kRowInternet);
  const int proxy = FindRowByName(rows, kRowProxy);
  const int details[] = {FindRowByName(rows, kRowProxyAddress), FindRowByName(rows, kRowProxyPort),
                         FindRowByName(rows, kRowProxyUser), FindRowByName(rows, kRowProxyPassword)};
  std::vector<std::pair<int, bool>> changes;
  // Any of the six rows missing gives no changes at all rather than a partial rule.
  if (internet < 0 || proxy < 0) return changes;
  for (int row : details) {
    if (row < 0) return changes;
  }
  const bool online = NRowIsChecked(rows[internet]);
  // Example: internet checked and proxy unchecked gives the proxy row enabled and the four detail
  // rows disabled; internet unchecked disables all five, whatever the proxy row holds.
  const bool viaProxy = online && NRowIsChecked(rows[proxy]);
  changes.emplace_back(proxy, !online);
  for (int row : details) changes.emplace_back(row, !viaProxy);
  return changes;
}

DetectedProxy ParseProxySetting(bool queried, unsigned accessType, const std::wstring& proxy) {
  DetectedProxy detected;
  // An unqueried setting or any other access type returns found false with empty address and port.
  if (!queried || accessType != 3) return detected;
  std::wstring text = proxy;
  if (text.compare(0, 5, L"http=") == 0) text.erase(0, 5);
  const size_t space = text.find(L' ');
  // Example: "http=host:8080 ftp=other:21" becomes "host:8080" after the prefix and the text from
  // the first space are removed.
  if (space != std::wstring::npos) text.erase(space);
  const size_t colon = text.find(L':');
  // Only the first colon splits, so the port part keeps any later colons.
  if (colon == std::wstring::npos) return detected;
  detected.found = true;
  detected.address = text.substr(0, colon);
  detected.port = text.substr(colon + 1);
  return detected;
}

}  // namespace tv
