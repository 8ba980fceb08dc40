/*
 * Connects OptionRow tables to the NValueList: adds rows with their icons, copies rows and keys
 * out by index, pushes disabled states back and writes every row keyed by a registry link. Index i
 * is shared throughout, so row i of the list, key i and element i of a copy always describe the
 * same row.
 */
#include "TvRowListIo.h"

#include "NScreen.h"
#include "NValueRules.h"
#include "TvConfigResource.h"
#include "TvRegLink.h"
#include "TvRegistry.h"
#include "TvRowFit.h"
#include "TvSettings.h"

namespace tv {
namespace {

// None, and any value outside the switch, gives 0, which AddOptionRows treats as no icon.
int IconResource(OptionIcon icon) {
  switch (icon) {
    case OptionIcon::Clock: return IDI_TV_CLOCK;
    case OptionIcon::Document: return IDI_TV_DOCUMENT;
    case OptionIcon::Channels: return IDI_TV_CHANNELS;
    case OptionIcon::Wave: return IDI_TV_WAVE;
    case OptionIcon::Sine: return IDI_TV_SINE;
    case OptionIcon::Information: return IDI_TV_INFORMATION;
    case OptionIcon::None: break;
  }
  return 0;
}

}  // namespace

OptionSettingsReader RegistrySettingsReader() {
  // Numeric settings are narrowed to 32 bits here.
  return {[](const SettingDef& def) { return static_cast<uint32_t>(ReadSetting(def)); },
          [](const SettingDef& def) { return ReadSettingText(def); }};
}

int AddOptionRows(NValueList& list, const std::vector<OptionRow>& rows, HINSTANCE resources) {
  // The count before adding is the index of the first new row; it is 0 for an empty list.
  const int first = list.RowCount();
  const int size = NScale(16);
  // Fitting works on a copy, so the caller's rows are unchanged. Only a batch added to an empty
  // list is fitted; rows appended later keep their positions as given.
  std::vector<OptionRow> fitted = rows;
  if (first == 0) FitRowsToList(list, fitted);
  for (const OptionRow& option : fitted) {
    NValueRow row = option.row;
    HICON icon = nullptr;
    if (const int id = IconResource(option.icon))
      icon = static_cast<HICON>(LoadImageW(resources, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
    row.icon = icon;
    list.AddRow(row, option.key);  // the list keeps its own copy of the icon
    if (icon) DestroyIcon(icon);
  }
  return first;
}

std::vector<NValueRow> RowsOf(const NValueList& list) {
  std::vector<NValueRow> rows;
  for (int i = 0; i < list.RowCount(); ++i) rows.push_back(*list.Row(i));
  return rows;
}

std::vector<std::wstring> KeysOf(const NValueList& list) {
  std::vector<std::wstring> keys;
  for (int i = 0; i < list.RowCount(); ++i) keys.push_back(list.Key(i));
  return keys;
}

void ApplyDisabled(NValueList& list, const std::vector<NValueRow>& rows) {
  // This stops at whichever is shorter and calls SetRowDisabled only for rows whose state differs.
  for (int i = 0; i < list.RowCount() && i < static_cast<int>(rows.size()); ++i) {
    if (list.Row(i)->disabled != rows[i].disabled) list.SetRowDisabled(i, rows[i].disabled);
  }
  // One repaint after all changes; FALSE skips erasing the background.
  if (list.Window()) InvalidateRect(list.Window(), nullptr, FALSE);
}

void ApplyDisabled(NValueList& list, const std::vector<std::pair<int, bool>>& changes) {
  for (const auto& change : changes) list.SetRowDisabled(change.first, change.second);
  if (list.Window()) InvalidateRect(list.Window(), nullptr, FALSE);
}

void StoreLinkedRows(const NValueList& list) {
  const std::vector<NValueRow> rows = RowsOf(list);
  for (int i = 0; i < list.RowCount(); ++i) {
    RegLink link;
    // Keys that do not parse as a registry link are skipped, so such rows are never written.
    if (!ParseRegLink(list.Key(i), &link)) continue;
    const NValueRow& row = rows[i];
    // For a radio row, the value's number names the radio group and is read by its magnitude; e.g.
    // -3 and 3 both ask SelectedRadioPosition(3). Other rows pass 0.
    const int radio = row.kind == nrkRadio ? list.SelectedRadioPosition(NRowNumber(row.value) < 0
                                                                            ? -NRowNumber(row.value)
                                                                            : NRowNumber(row.value))
                                           : 0;
    // StoredValueOf decides, from the row, the link's inverted flag and the radio position,
    // whether a DWORD or a string is written.
    const StoredRowValue stored = StoredValueOf(row, link.inverted, radio);
    RegLocation where;
    where.path = link.keyPath;
    if (stored.isDword)
      RegWriteDword(where, link.valueName, stored.number);
    else
      RegWriteString(where, link.valueName, stored.text);
  }
}

bool CreateConfigList(NValueList& list, HWND parent, int x, int y, int width, int height) {
  // Rows are 21 pixels high and the shared columns are used, which are the columns FitRowsToList
  // assumes for OptionRow tables.
  return list.Create(false, parent, 21, x, y, width, height, kConfigNameColumn, kConfigValueColumn);
}

}  // namespace tv
