/*
 * Builds the rows of the Explorer columns and pop-up dialogs from stored settings and decoder
 * element names, and reads edited rows back into the CR-separated list texts that are saved.
 * Builders attach a key marker to each row; the readers and greying rules pair rows[i] with
 * keys[i] to find them. The rules only change `disabled`. Typed lists round-trip through a prefix
 * mark: MarkedItemsText strips it for display and AddMarkedPieces puts it back.
 */
#include "TvExplorerRows.h"

#include <algorithm>
#include <cwchar>

#include "NValueRules.h"
#include "TvRegLink.h"
#include "TvSettingsCatalog.h"

namespace tv {
namespace {

constexpr int kIndent = 44;  // 96-dpi pixels: one step in from the name column (28)
constexpr const wchar_t* kNone = L"(none)";
// Prefixes stored in front of user-typed items, so those items can share a list value with plain
// row names.
constexpr const wchar_t* kUserMark = L"_USR_";
constexpr const wchar_t* kIncludeMark = L"_IDTAG_INC_";
constexpr const wchar_t* kExcludeMark = L"_IDTAG_EX_";

bool Holds(const std::vector<std::wstring>& items, const std::wstring& name) {
  return std::find(items.begin(), items.end(), name) != items.end();
}

// Keeps first-appearance order; each call scans the whole list.
void AddOnce(std::vector<std::wstring>& names, const std::wstring& name) {
  if (!Holds(names, name)) names.push_back(name);
}

NValueRow CheckRow(const std::wstring& name, bool checked) { return MakeRow(nrkCheck, name, checked ? L"1" : L"0"); }

NValueRow Bold(const std::wstring& name) {
  NValueRow row = MakeRow(nrkPlain, name);
  row.bold = true;
  return row;
}

// Check rows move their box to the indent, other rows their name.
NValueRow Indented(NValueRow row) {
  if (row.kind == nrkCheck)
    row.checkX = kIndent;
  else
    row.nameX = kIndent;
  return row;
}

NValueRow GreyNote(const std::wstring& text, bool indented = false) {
  NValueRow row = MakeRow(nrkPlain, text);
  row.nameColour = kNoteGrey;
  return indented ? Indented(row) : row;
}

// The items that contain `mark`, each from `skip` characters on, joined by "; "; "(none)" when none.
std::wstring MarkedItemsText(const std::vector<std::wstring>& items, const wchar_t* mark) {
  const size_t skip = std::wcslen(mark);
  std::wstring text;
  for (const std::wstring& item : items) {
    if (item.find(mark) == std::wstring::npos) continue;
    if (!text.empty()) text += L"; ";
    // An item that is the mark alone adds an empty piece; for example {"Title", "_USR_Mood",
    // "_USR_Key"} gives "Mood; Key".
    text += item.size() > skip ? item.substr(skip) : std::wstring();
  }
  return text.empty() ? std::wstring(kNone) : text;
}

// A typed "a; b" text as items: split at ";", trimmed of spaces, empty pieces dropped, each after `mark`.
void AddMarkedPieces(const std::wstring& text, const wchar_t* mark, std::vector<std::wstring>& items) {
  // The placeholder shown for an empty list adds nothing, so an unedited "(none)" never becomes an
  // item.
  if (text == kNone) return;
  size_t start = 0;
  for (;;) {
    const size_t semi = text.find(L';', start);
    std::wstring piece = text.substr(start, semi == std::wstring::npos ? std::wstring::npos : semi - start);
    const size_t first = piece.find_first_not_of(L' ');
    if (first != std::wstring::npos) {
      // Only spaces are trimmed and inner spaces stay: "  Tag A ; ;B" yields "Tag A" and "B", each
      // with the mark in front.
      piece = piece.substr(first, piece.find_last_not_of(L' ') - first + 1);
      items.push_back(mark + piece);
    }
    if (semi == std::wstring::npos) break;
    start = semi + 1;
  }
}

int FindKey(const std::vector<std::wstring>& keys, const std::wstring& key) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return static_cast<int>(i);
  }
  return -1;
}

// An index out of range, such as FindKey's -1, counts as unchecked.
bool CheckedAt(const std::vector<NValueRow>& rows, int index) {
  return index >= 0 && index < static_cast<int>(rows.size()) && NRowIsChecked(rows[index]);
}

void SetKeysDisabled(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys, const std::wstring& key,
                     bool disabled) {
  for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    if (keys[i] == key) rows[i].disabled = disabled;
  }
}

// The master rule of both dialogs: every row but the master and "_NODISABLE" rows.
void GreyAllBut(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys, int master, bool disabled) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<int>(i) == master || (i < keys.size() && keys[i] == kKeyNoDisable)) continue;
    rows[i].disabled = disabled;
  }
}

// A note's icon sits in the name column, its text after it.
void PlaceNoteIcon(NValueRow& row) {
  // The icon is 16 wide with a 4-pixel gap, so the text starts at 48.
  row.iconX = 28;
  row.nameX = 28 + 16 + 4;
}

constexpr const wchar_t* kColumnsMaster = L"Enable Explorer Columns";
constexpr const wchar_t* kPopupMaster = L"Enable Pop-up Information Tips";

}  // namespace

// Example: "A\r[Empty]\rB" gives {"A", "", "B"}, while "A\r\rB" gives only {"A"}; a trailing CR
// adds nothing because the loop ends at the text's end.
std::vector<std::wstring> SplitListValue(const std::wstring& text) {
  std::vector<std::wstring> items;
  size_t start = 0;
  while (start < text.size()) {
    const size_t cr = text.find(L'\r', start);
    std::wstring item = text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    if (item.empty()) break;
    items.push_back(item == L"[Empty]" ? std::wstring() : item);
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  return items;
}

std::wstring JoinListValue(const std::vector<std::wstring>& items) {
  std::wstring text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) text += L'\r';
    text += items[i];
  }
  return text;
}

// Unlike SplitListValue, an empty piece is skipped rather than ending the list: "A\r\rB\r" gives
// {"A", "B"}.
std::vector<std::wstring> SplitElementNames(const std::wstring& text) {
  std::vector<std::wstring> names;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t cr = text.find(L'\r', start);
    std::wstring name = text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start);
    if (!name.empty()) names.push_back(name);
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  return names;
}

// Built once on first call from the setting's default text and reused afterwards.
const std::vector<std::wstring>& StandardColumns() {
  // The standard columns are the column handler's default set, in its order.
  static const std::vector<std::wstring> names = SplitListValue(setting::ColumnsAllowed.textWhenMissing);
  return names;
}

const std::vector<std::wstring>& ExtendedColumns() {
  static const std::vector<std::wstring> names = {L"Disc Number", L"Play Count", L"Tempo",     L"Composer",
                                                  L"Label",       L"Tool",       L"ISRC",      L"ID Tag",
                                                  L"Track Gain",  L"Track Peak", L"Album Gain", L"Album Peak"};
  return names;
}

const std::vector<std::wstring>& PopupItems() {
  static const std::vector<std::wstring> names = {L"File",        L"Location",    L"Type",     L"Size",
                                                  L"Original Size", L"Length",    L"Channels", L"Sample Rate",
                                                  L"Sample Size", L"Bit Rate",    L"Protected"};
  return names;
}

const std::vector<std::wstring>& DefaultPopupAllowed() {
  static const std::vector<std::wstring> names = SplitListValue(setting::PopupAllowed.textWhenMissing);
  return names;
}

// Names are matched exactly, so a decoder's name differing from a standard column only in case is
// kept.
std::vector<std::wstring> ColumnDecoderElements(const std::vector<std::vector<std::wstring>>& properties) {
  std::vector<std::wstring> names;
  for (const auto& decoder : properties) {
    for (const std::wstring& name : decoder) {
      if (!Holds(StandardColumns(), name)) AddOnce(names, name);
    }
  }
  return names;
}

// std::sort on wchar_t values puts every upper-case A-Z name before lower-case a-z ones.
std::vector<std::wstring> PopupDefaultElements(const std::vector<std::vector<std::wstring>>& defaults) {
  std::vector<std::wstring> names;
  for (const auto& decoder : defaults) {
    for (const std::wstring& name : decoder) AddOnce(names, name);
  }
  std::sort(names.begin(), names.end());  // wchar_t is a UTF-16 code unit on the target
  return names;
}

std::vector<std::wstring> PopupExtendedElements(const std::vector<std::vector<std::wstring>>& defaults,
                                                const std::vector<std::vector<std::wstring>>& properties) {
  std::vector<std::wstring> names;
  for (size_t d = 0; d < properties.size(); ++d) {
    // A decoder without a defaults entry (defaults shorter than properties) is treated as having
    // no defaults; the static gives `own` something to refer to.
    static const std::vector<std::wstring> none;
    const auto& own = d < defaults.size() ? defaults[d] : none;
    for (const std::wstring& name : properties[d]) {
      if (!Holds(own, name) && !Holds(PopupItems(), name)) AddOnce(names, name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<OptionRow> BuildColumnsRows(const ColumnsState& state, const std::wstring& root) {
  std::vector<OptionRow> rows;
  // Each row is stored with its key; note rows also get their icon placed in the name column.
  auto add = [&rows](NValueRow row, std::wstring key = std::wstring(), OptionIcon icon = OptionIcon::None) {
    rows.push_back(OptionRow{std::move(row), std::move(key), icon});
    if (icon == OptionIcon::Information) PlaceNoteIcon(rows.back().row);
  };
  std::vector<std::wstring> allowed = SplitListValue(state.columnsAllowed);
  // An empty stored value means the standard set: every standard column checked, no extended or
  // user item.
  if (state.columnsAllowed.empty()) allowed = StandardColumns();

  add(MakeRow(nrkTitle, L"Windows Explorer Columns"), kKeyNoDisable);
  // The stored setting is a "no columns" flag, so the master shows checked when it is 0.
  add(CheckRow(kColumnsMaster, state.noExplorerColumns == 0),
      MakeRegLink(root, L"", setting::TvxNoExplorerColumns.name, true));
  if (state.showLoadTv) {
    add(CheckRow(L"Load Codec DLLs into Shell", state.expColumnLoadTv != 0),
        MakeRegLink(root, L"", setting::TvxExpColumnLoadTv.name, false));
    add(GreyNote(L"Speeds up column data reading, but corrupt audio data *might* crash Explorer."), kKeyNoDisable,
        OptionIcon::Information);
  }
  add(MakeRow(nrkPlain, L""));
  add(GreyNote(L"To view Tonveras columns in Windows Explorer:"), kKeyNoDisable, OptionIcon::Information);
  add(GreyNote(L"1)   Enable columns required in this section and restart Windows,", true), kKeyNoDisable);
  add(GreyNote(L"2)   In Windows Explorer: right click on a column title  (i.e. 'Name')  and select", true),
      kKeyNoDisable);
  add(GreyNote(L"'More...'. Tonveras columns are at the end of list.", true), kKeyNoDisable);
  add(MakeRow(nrkPlain, L""));
  add(Bold(L"Standard Columns"));
  for (const std::wstring& name : StandardColumns()) add(CheckRow(name, Holds(allowed, name)), kKeyColumns);
  add(MakeRow(nrkPlain, L""));
  add(Bold(L"Extended Columns"));
  for (const std::wstring& name : ExtendedColumns()) add(CheckRow(name, Holds(allowed, name)), kKeyColumns);
  // Decoder elements share the _Columns key, so they are saved exactly like the fixed columns.
  for (const std::wstring& name : state.decoderElements) add(CheckRow(name, Holds(allowed, name)), kKeyColumns);
  // The user row shows only the "_USR_" items of the list, without their mark.
  add(MakeRow(nrkText, L"User Defined :", MarkedItemsText(allowed, kUserMark)), kKeyUserCreated);
  add(GreyNote(L"Seperate user defined with ';'   example: Tag Element 1; Tag Element 2"), kKeyNoDisable,
      OptionIcon::Information);
  return rows;
}

// Collects checked _Columns row names in row order, then the user pieces; with no user row nothing
// is added. Example: "Title" and "Artist" checked and user text "Mood; Key" give
// "Title\rArtist\r_USR_Mood\r_USR_Key".
std::wstring ColumnsAllowedOf(const std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  std::vector<std::wstring> items;
  std::wstring user = kNone;
  for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    if (keys[i] == kKeyColumns && NRowIsChecked(rows[i])) items.push_back(rows[i].name);
    if (keys[i] == kKeyUserCreated) user = rows[i].value;
  }
  AddMarkedPieces(user, kUserMark, items);
  return JoinListValue(items);
}

// The master is found by name; without it nothing changes. Checking the master enables again every
// row it greyed.
void ColumnsMasterRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const int master = FindRowByName(rows, kColumnsMaster);
  if (master < 0) return;
  GreyAllBut(rows, keys, master, !NRowIsChecked(rows[master]));
}

// 0 shows the setting's default and 1 to 29 show 30; for example 12 shows "30 characters".
std::wstring PopupMaxLenText(uint32_t stored) {
  uint32_t shown = stored;
  if (stored == 0) shown = setting::PopupMaxLen.dwordWhenMissing;
  else if (stored < 30) shown = 30;
  return std::to_wstring(shown) + L" characters";
}

// Reads an optional minus and the leading digits, ignoring the rest: "45 characters" gives 45,
// "abc" or "" gives 0, which PopupMaxLenText shows as the default.
uint32_t PopupMaxLenFromText(const std::wstring& text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == L'-';
  if (negative) ++i;
  long long n = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // Digits stop accumulating once n reaches 0xFFFFFFFF, so a long digit run cannot overflow the
    // long long.
    if (n < 0xFFFFFFFFLL) n = n * 10 + (text[i] - L'0');
  }
  if (negative) n = -n;
  // The same floor of 30 as the display, so "12" stores 30; 0 is left as 0.
  if (n >= 1 && n <= 29) n = 30;
  return static_cast<uint32_t>(n);
}

std::vector<OptionRow> BuildPopupRows(const PopupState& state, const std::wstring& root) {
  std::vector<OptionRow> rows;
  auto add = [&rows](NValueRow row, std::wstring key = std::wstring(), OptionIcon icon = OptionIcon::None) {
    rows.push_back(OptionRow{std::move(row), std::move(key), icon});
    if (icon == OptionIcon::Information) PlaceNoteIcon(rows.back().row);
  };
  std::vector<std::wstring> allowed = SplitListValue(state.popupAllowed);
  const std::vector<std::wstring> exclude = SplitListValue(state.popupExclude);
  // Only the fixed pop-up items fall back to the default set when nothing is stored; extended
  // items, "(Display All)" and tag extras read the stored list alone.
  const std::vector<std::wstring>& items = state.popupAllowed.empty() ? DefaultPopupAllowed() : allowed;

  add(MakeRow(nrkTitle, L"Pop-up Information in Windows Explorer"), kKeyNoDisable);
  // Checked when the stored "no info tips" flag is 0.
  add(CheckRow(kPopupMaster, state.noInfoTips == 0), MakeRegLink(root, L"", setting::TvxNoInfoTips.name, true));
  NValueRow maxLen = MakeRow(nrkText, L"Maximum Line Length :", PopupMaxLenText(state.popupMaxLen));
  // The name is longer than the name column; 200 leaves room for it in the
  // wider fonts a system may substitute for the dialog font (170 cut it).
  maxLen.valueX = 200;
  add(maxLen, kKeyPopupMaxLen);
  add(MakeRow(nrkPlain, L""));
  add(MakeRow(nrkHeading, L"Items in Pop-up"));
  add(MakeRow(nrkPlain, L""));
  for (const std::wstring& name : PopupItems()) add(CheckRow(name, Holds(items, name)), kKeyPopupItem);
  add(MakeRow(nrkPlain, L""));
  add(Bold(L"Codec Specific"));
  // Checked unless its exclude marker is stored; each element below likewise unless its own name
  // is excluded.
  add(CheckRow(L"Enable", !Holds(exclude, L"EXCLUDE_ALL_SPECIFIC")), kKeyEnableCodecSpecific);
  for (const std::wstring& name : state.defaultElements)
    add(Indented(CheckRow(name, !Holds(exclude, name))), kKeyCodecSpecExc);
  add(MakeRow(nrkPlain, L""));
  add(Bold(L"Extended"));
  add(CheckRow(L"(Display All)", Holds(allowed, L"INCLUDE_ALL_EXTEND")), kKeyIncludeAllExtend);
  for (const std::wstring& name : state.extendedElements) add(CheckRow(name, Holds(allowed, name)), kKeyPopupItem);
  add(MakeRow(nrkPlain, L""));
  add(Bold(L"ID Tags"));
  add(CheckRow(L"Enable", !Holds(exclude, L"EXCLUDE_ALL_TAGS")), kKeyEnableIdTags);
  // Reversed sense: this box is checked when its exclude marker is present.
  add(Indented(CheckRow(L"Only Show Standard  (Artist, Title, Album, Track, Genre, Year, Comment)",
                        Holds(exclude, L"EXCLUDE_TAGS_NONSTANDARD"))),
      kKeyOnlyStandardTags);
  // Extras come from the allowed list and exclusions from the exclude list, each shown without its
  // mark.
  add(Indented(MakeRow(nrkText, L"Plus Extras :", MarkedItemsText(allowed, kIncludeMark))), kKeyIdTagInclusions);
  add(MakeRow(nrkText, L"Exclude Tags :", MarkedItemsText(exclude, kExcludeMark)), kKeyIdTagExclusions);
  add(GreyNote(L"Seperate extras & exclusions with ';'   example: Artist; Album; Title"), kKeyNoDisable,
      OptionIcon::Information);
  add(MakeRow(nrkPlain, L""));
  add(CheckRow(L"Hide 'Tonvera'", Holds(exclude, L"EXCLUDE_Tv")), kKeyExcludeTv);
  return rows;
}

// Inverts BuildPopupRows: each key feeds one list in row order, and a box adds a marker only in
// the state that differs from its default sense; an unchecked codec-specific element stores its
// bare name in exclude.
PopupLists PopupListsOf(const std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  std::vector<std::wstring> allowed;
  std::vector<std::wstring> exclude;
  PopupLists lists;
  for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    const std::wstring& key = keys[i];
    const NValueRow& row = rows[i];
    const bool checked = NRowIsChecked(row);
    if (key == kKeyPopupMaxLen) lists.maxLen = PopupMaxLenFromText(row.value);
    else if (key == kKeyPopupItem && checked) allowed.push_back(row.name);
    else if (key == kKeyEnableCodecSpecific && !checked) exclude.push_back(L"EXCLUDE_ALL_SPECIFIC");
    else if (key == kKeyCodecSpecExc && !checked) exclude.push_back(row.name);
    else if (key == kKeyEnableIdTags && !checked) exclude.push_back(L"EXCLUDE_ALL_TAGS");
    else if (key == kKeyOnlyStandardTags && checked) exclude.push_back(L"EXCLUDE_TAGS_NONSTANDARD");
    else if (key == kKeyIdTagExclusions) AddMarkedPieces(row.value, kExcludeMark, exclude);
    else if (key == kKeyIdTagInclusions) AddMarkedPieces(row.value, kIncludeMark, allowed);
    else if (key == kKeyExcludeTv && checked) exclude.push_back(L"EXCLUDE_Tv");
    else if (key == kKeyIncludeAllExtend && checked) allowed.push_back(L"INCLUDE_ALL_EXTEND");
  }
  lists.allowed = JoinListValue(allowed);
  lists.exclude = JoinListValue(exclude);
  return lists;
}

// Without an Enable row CheckedAt is false, so every codec-specific element is greyed.
void PopupCodecSpecificRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const bool enabled = CheckedAt(rows, FindKey(keys, kKeyEnableCodecSpecific));
  SetKeysDisabled(rows, keys, kKeyCodecSpecExc, !enabled);
}

// Greys the rows after "(Display All)" up to the first row with an empty key, which BuildPopupRows
// places as the blank row after the extended items; checked greys them, unchecked enables them
// again.
void PopupDisplayAllRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const int all = FindKey(keys, kKeyIncludeAllExtend);
  if (all < 0) return;
  const bool grey = NRowIsChecked(rows[all]);
  for (size_t i = all + 1; i < rows.size() && i < keys.size() && !keys[i].empty(); ++i) rows[i].disabled = grey;
}

// "Plus Extras" stays enabled only while both the ID tags "Enable" and "Only Show Standard" are
// checked.
void PopupInclusionRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const int extras = FindKey(keys, kKeyIdTagInclusions);
  if (extras < 0) return;
  rows[extras].disabled =
      !(CheckedAt(rows, FindKey(keys, kKeyEnableIdTags)) && CheckedAt(rows, FindKey(keys, kKeyOnlyStandardTags)));
}

void PopupIdTagRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const bool enabled = CheckedAt(rows, FindKey(keys, kKeyEnableIdTags));
  for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    // Matches "_IDTAG_OnlyStandardIDTags", "_IDTAG_INCLUSIONS" and "_IDTAG_EXCLUSIONS", but not
    // "_EnableIDTags", so the Enable box itself is never greyed here.
    if (keys[i].find(L"_IDTAG_") != std::wstring::npos) rows[i].disabled = !enabled;
  }
  // Runs after the loop because the loop just set Plus Extras by the Enable box alone.
  PopupInclusionRule(rows, keys);
}

// Unchecked: every row but the master and _NODISABLE rows is greyed and the sub-rules are skipped,
// so they cannot enable any. Checked: all those rows are enabled first, then the sub-rules grey
// what they govern.
void PopupMasterRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  const int master = FindRowByName(rows, kPopupMaster);
  if (master < 0) return;
  const bool on = NRowIsChecked(rows[master]);
  GreyAllBut(rows, keys, master, !on);
  if (!on) return;
  PopupIdTagRule(rows, keys);
  PopupCodecSpecificRule(rows, keys);
  PopupDisplayAllRule(rows, keys);
}

// With a master row present, its pass sets the final state, since it resets the rows and runs the
// sub-rules itself; the first three calls decide the result only when no master row is found.
void PopupAllRules(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys) {
  PopupIdTagRule(rows, keys);
  PopupCodecSpecificRule(rows, keys);
  PopupDisplayAllRule(rows, keys);
  PopupMasterRule(rows, keys);
}

}  // namespace tv
