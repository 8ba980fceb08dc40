// The options tab's rows, the registry-link rule, the proxy rule and the
// Explorer dialogs' rows, rules and list texts, without windows.
#include <gtest/gtest.h>

#include <map>

#include "NValueRules.h"
#include "TvExplorerRows.h"
#include "TvOptionRows.h"
#include "TvRegLink.h"
#include "TvSettingsCatalog.h"

namespace {

// Root key that every expected registry link below is built from.
const std::wstring kRoot = L"Software\\Kestrune\\Tonvera";

// Parallel vectors: rows[i] and keys[i] come from the same OptionRow. This is the shape the rule
// functions and the list readers take.
struct Split {
  std::vector<NValueRow> rows;
  std::vector<std::wstring> keys;
};

// Keeps the builder's row order, so an index found by name also indexes the keys.
Split SplitRows(const std::vector<tv::OptionRow>& built) {
  Split s;
  for (const auto& r : built) {
    s.rows.push_back(r.row);
    s.keys.push_back(r.key);
  }
  return s;
}

// Returns the index from tv::FindRowByName; the tests read -1 as "no such row".
int Named(const Split& s, const std::wstring& name) { return tv::FindRowByName(s.rows, name); }

// Settings as a map of value names; missing ones read 0 / "".
struct FakeSettings {
  std::map<std::wstring, uint32_t> dwords;
  std::map<std::wstring, std::wstring> texts;
  // Both lambdas capture this, so the reader is only valid while the FakeSettings lives. Lookups
  // use the definition's value name, and a missing one gives 0 or an empty string.
  tv::OptionSettingsReader Reader() const {
    return {[this](const tv::SettingDef& d) {
              auto it = dwords.find(d.name);
              return it == dwords.end() ? 0u : it->second;
            },
            [this](const tv::SettingDef& d) {
              auto it = texts.find(d.name);
              return it == texts.end() ? std::wstring() : it->second;
            }};
  }
};

// A key splits at its last backslash into path and value name, and a trailing "!" marks it
// inverted and is cut from the name. For example, kRoot + "\\Ref\\UnitsTime" gives path kRoot +
// "\\Ref" and name UnitsTime. Keys with no backslash, empty ones included, do not parse.
TEST(RegLink, SplitsAtLastBackslashAndTakesTheInversion) {
  struct Case {
    std::wstring key;
    bool ok;
    std::wstring path, name;
    bool inverted;
  } cases[] = {
      {kRoot + L"\\TvxNoConvTo!", true, kRoot, L"TvxNoConvTo", true},
      {kRoot + L"\\Ref\\UnitsTime", true, kRoot + L"\\Ref", L"UnitsTime", false},
      {L"_Debug", false, L"", L"", false},
      {L"_NODISABLE", false, L"", L"", false},
      {L"", false, L"", L"", false},
      {L"NoBackslash", false, L"", L"", false},
  };
  for (const Case& c : cases) {
    tv::RegLink link;
    EXPECT_EQ(c.ok, tv::ParseRegLink(c.key, &link)) << c.key.c_str();
    // Parse failures leave the link unchecked; only the return value matters.
    if (!c.ok) continue;
    EXPECT_EQ(c.path, link.keyPath);
    EXPECT_EQ(c.name, link.valueName);
    EXPECT_EQ(c.inverted, link.inverted);
  }
  EXPECT_TRUE(tv::IsMarkerKey(L"_Debug"));
  // Root, subkey and name are joined with backslashes, and "!" is appended when inverted, which
  // matches the parse rule above.
  EXPECT_EQ(kRoot + L"\\Ref\\TvxNoCDDvdDatHelper!", tv::MakeRegLink(kRoot, L"Ref", L"TvxNoCDDvdDatHelper", true));
}

// Check rows store a DWORD, 1 for "1", flipped when inverted. Drop rows store the index of their
// value among the entries: "c" gives 2 and an unknown "zz" gives 0. Text rows store text, except
// that exactly "<set>" stores empty; "<set> " with a trailing space is kept as typed.
TEST(RegLink, StoresEachRowKind) {
  NValueRow check;
  check.kind = nrkCheck;
  NValueRow drop;
  drop.kind = nrkFixedDrop;
  drop.entries = {L"a", L"b", L"c"};
  NValueRow text;
  text.kind = nrkText;
  struct Case {
    NValueRow row;
    std::wstring value;
    bool inverted;
    bool isDword;
    uint32_t number;
    std::wstring stored;
  } cases[] = {
      {check, L"1", false, true, 1, L""}, {check, L"0", false, true, 0, L""},
      {check, L"1", true, true, 0, L""},  {check, L"0", true, true, 1, L""},
      {drop, L"c", false, true, 2, L""},  {drop, L"zz", false, true, 0, L""},
      {text, L"<set>", false, false, 0, L""}, {text, L"proxy.example", false, false, 0, L"proxy.example"},
      {text, L"<set> ", false, false, 0, L"<set> "},
  };
  // c is a copy, so setting its row's value leaves the table's rows as written.
  for (Case c : cases) {
    c.row.value = c.value;
    const tv::StoredRowValue s = tv::StoredValueOf(c.row, c.inverted);
    EXPECT_EQ(c.isDword, s.isDword) << c.value.c_str();
    EXPECT_EQ(c.number, s.number) << c.value.c_str();
    EXPECT_EQ(c.stored, s.text) << c.value.c_str();
  }
}

// With every setting missing, inverted check rows show "1", plain ones "0", drops their first
// entry, Address and Port "<set>", and the other text rows empty.
TEST(OptionRows, TableWithDefaults) {
  FakeSettings none;
  const Split s = SplitRows(tv::BuildOptionRows(none.Reader(), kRoot, true));
  // 26 rows and the two grey sub-captions.
  ASSERT_EQ(28u, s.rows.size());
  EXPECT_EQ(nrkTitle, s.rows[0].kind);
  EXPECT_EQ(L"Tunemill Options", s.rows[0].name);
  struct Expect {
    std::wstring name;
    int kind;
    std::wstring value;
    std::wstring key;
    std::wstring button;
  } expect[] = {
      {L"'Convert To' on Right Click Menu", nrkCheck, L"1", kRoot + L"\\TvxNoConvTo!", L""},
      {L"'Edit ID Tags' on Right Click Menu", nrkCheck, L"1", kRoot + L"\\TvxNoEditTag!", L""},
      {L"'Tonvera Batch Convert' Folder Right Click Menu", nrkCheck, L"0", kRoot + L"\\TvxFolderBC", L""},
      {L"Enable Pop-up Information Tips", nrkCheck, L"1", kRoot + L"\\TvxNoInfoTips!", L"Advanced"},
      {L"Enable Explorer Columns", nrkCheck, L"1", kRoot + L"\\TvxNoExplorerColumns!", L"Advanced"},
      {L"Property Sheet 'Audio Properties' Page", nrkCheck, L"1", kRoot + L"\\TvxNoExpProp!", L""},
      {L"Allow Tonvera to Access Internet", nrkCheck, L"1", kRoot + L"\\NoInternetForTV!", L""},
      {L"Connect Through Proxy Server", nrkCheck, L"0", kRoot + L"\\CD-Proxy", L"Auto Detect"},
      {L"Address", nrkText, L"<set>", kRoot + L"\\CD-CDDBProxyServer", L""},
      {L"Port", nrkText, L"<set>", kRoot + L"\\CD-CDDBProxyPort", L""},
      {L"Username", nrkText, L"", kRoot + L"\\CD-CDDBProxyUser", L""},
      {L"Password", nrkText, L"", kRoot + L"\\CD-CDDBProxyPass", L""},
      {L"Professional Frequency Conversion (SSRC)", nrkCheck, L"0", kRoot + L"\\TvxProfFreqConversion", L""},
      {L"Time :", nrkFixedDrop, L"[Auto]", kRoot + L"\\Ref\\UnitsTime", L""},
      {L"File Sizes :", nrkFixedDrop, L"[Auto]", kRoot + L"\\Ref\\UnitsFileSize", L""},
      {L"Channels :", nrkFixedDrop, L"x [Description]  :  2 (stereo)", kRoot + L"\\Ref\\UnitsChannels", L""},
      {L"Bit Rate :", nrkFixedDrop, L"xxx kbps  [Description]  :  1,411 kbps (CD)", kRoot + L"\\Ref\\UnitsBitRate",
       L""},
      {L"Frequency :", nrkFixedDrop, L"xx.x KHz  :  44.1 KHz", kRoot + L"\\Ref\\UnitsFreq", L""},
      {L"Append [CD / DVD / DAT] to frequencies, bits & channels", nrkCheck, L"1",
       kRoot + L"\\Ref\\TvxNoCDDvdDatHelper!", L""},
      {L"Tunemill Debug", nrkCheck, L"0", L"_Debug", L""},
  };
  // Rows must appear in table order, though captions and the Units heading may sit between them.
  int last = -1;
  for (const Expect& e : expect) {
    const int i = Named(s, e.name);
    ASSERT_GE(i, 0) << e.name.c_str();
    EXPECT_GT(i, last) << "row order: " << e.name.c_str();
    last = i;
    EXPECT_EQ(e.kind, s.rows[i].kind) << e.name.c_str();
    EXPECT_EQ(e.value, s.rows[i].value) << e.name.c_str();
    EXPECT_EQ(e.key, s.keys[i]) << e.name.c_str();
    EXPECT_EQ(e.button, s.rows[i].buttonText) << e.name.c_str();
  }
  // Sub-captions: grey rows without a link right after internet access and debug.
  const int internet = Named(s, L"Allow Tonvera to Access Internet");
  // The sub-caption has no registry link (empty key) and a non-zero name colour.
  EXPECT_EQ(L"", s.keys[internet + 1]);
  EXPECT_NE(0u, s.rows[internet + 1].nameColour);
  // The debug sub-caption is the very last row.
  EXPECT_EQ(L"Detailled conversion information. Enable only if asked.", s.rows.back().name);
  EXPECT_EQ(5u, s.rows[Named(s, L"Time :")].entries.size());
  EXPECT_TRUE(s.rows[Named(s, L"Units")].bold);
}

// Stored values: inverted TvxNoConvTo at 1 shows "0", and any non-zero plain value such as 7 shows
// "1". UnitsTime 2 picks entry 2. UnitsFreq 9 is out of range and falls back to index 0. Passing
// false drops the property sheet row.
TEST(OptionRows, StoredValuesShowAndWithoutNtFamilyNoPropertySheetRow) {
  FakeSettings set;
  set.dwords = {{L"TvxNoConvTo", 1}, {L"TvxFolderBC", 7}, {L"UnitsTime", 2}, {L"UnitsFreq", 9}, {L"Debug", 1},
                {L"TvxNoCDDvdDatHelper", 1}};
  set.texts = {{L"CD-CDDBProxyServer", L"proxy.example"}, {L"CD-CDDBProxyPass", L"secret"}};
  const Split s = SplitRows(tv::BuildOptionRows(set.Reader(), kRoot, false));
  EXPECT_EQ(L"0", s.rows[Named(s, L"'Convert To' on Right Click Menu")].value);
  EXPECT_EQ(L"1", s.rows[Named(s, L"'Tonvera Batch Convert' Folder Right Click Menu")].value);
  EXPECT_EQ(L"xx:xx:xx  :  00:13:45", s.rows[Named(s, L"Time :")].value);
  EXPECT_EQ(2, NDropListIndex(s.rows[Named(s, L"Time :")]));
  EXPECT_EQ(0, NDropListIndex(s.rows[Named(s, L"Frequency :")]));  // out of range: the first entry
  EXPECT_EQ(L"1", s.rows[Named(s, L"Tunemill Debug")].value);
  EXPECT_EQ(L"0", s.rows[Named(s, L"Append [CD / DVD / DAT] to frequencies, bits & channels")].value);
  EXPECT_EQ(L"proxy.example", s.rows[Named(s, L"Address")].value);
  EXPECT_EQ(L"secret", s.rows[Named(s, L"Password")].value);
  EXPECT_EQ(-1, Named(s, L"Property Sheet 'Audio Properties' Page"));
  // No key names the property sheet setting either, so saving cannot write it.
  for (const auto& key : s.keys) EXPECT_EQ(std::wstring::npos, key.find(L"TvxNoExpProp"));
}

// ProxyRule returns five (row, greyed) pairs, the proxy row first and Password last. The proxy row
// greys when internet access is "0". The four detail rows grey unless internet and proxy are both
// "1".
TEST(OptionRows, ProxyRule) {
  FakeSettings none;
  Split s = SplitRows(tv::BuildOptionRows(none.Reader(), kRoot, true));
  const int internet = Named(s, tv::kRowInternet);
  const int proxy = Named(s, tv::kRowProxy);
  struct Case {
    const wchar_t* internet;
    const wchar_t* proxy;
    bool proxyGrey;
    bool detailsGrey;
  } cases[] = {{L"0", L"0", true, true}, {L"0", L"1", true, true}, {L"1", L"0", false, true}, {L"1", L"1", false, false}};
  for (const Case& c : cases) {
    s.rows[internet].value = c.internet;
    s.rows[proxy].value = c.proxy;
    const auto changes = tv::ProxyRule(s.rows);
    ASSERT_EQ(5u, changes.size());
    EXPECT_EQ(proxy, changes[0].first);
    EXPECT_EQ(c.proxyGrey, changes[0].second);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(c.detailsGrey, changes[i].second);
    EXPECT_EQ(Named(s, L"Password"), changes.back().first);
  }
  // The rule finds its rows by name: once Port is renamed it returns no changes at all.
  s.rows[Named(s, L"Port")].name = L"Gone";
  EXPECT_TRUE(tv::ProxyRule(s.rows).empty());
}

// A proxy is found only when the setting was queried and its type is 3. "http=host:port" is taken
// from among space-separated per-scheme entries, and a plain "host:port" is split at the colon. An
// entry with no port, or another type, gives nothing.
TEST(OptionRows, ProxySettingAsAutoDetectTakesIt) {
  struct Case {
    bool queried;
    unsigned type;
    std::wstring text;
    bool found;
    std::wstring address, port;
  } cases[] = {
      {true, 3, L"http=proxy.example:8080 https=other:443 ftp=f:21", true, L"proxy.example", L"8080"},
      {true, 3, L"cache.local:3128", true, L"cache.local", L"3128"},
      {true, 3, L"cache.local", false, L"", L""},
      {true, 1, L"cache.local:3128", false, L"", L""},
      {false, 3, L"cache.local:3128", false, L"", L""},
      {true, 3, L"https=other:443 http=p:80", true, L"https=other", L"443"},
  };
  for (const Case& c : cases) {
    const tv::DetectedProxy d = tv::ParseProxySetting(c.queried, c.type, c.text);
    EXPECT_EQ(c.found, d.found) << c.text.c_str();
    EXPECT_EQ(c.address, d.address) << c.text.c_str();
    EXPECT_EQ(c.port, d.port) << c.text.c_str();
  }
}

// Lists are '\r'-separated. "[Empty]" reads as an empty item, an empty part ends the split
// ("a\r\rb" gives only "a"), and "" gives no items. Joining uses '\r' with no trailing separator.
// SplitElementNames instead skips empty parts.
TEST(ExplorerLists, SplitAndJoin) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ((V{L"a", L"", L"b"}), tv::SplitListValue(L"a\r[Empty]\rb"));
  EXPECT_EQ((V{L"a"}), tv::SplitListValue(L"a\r\rb"));
  EXPECT_EQ((V{}), tv::SplitListValue(L""));
  EXPECT_EQ(L"a\rb", tv::JoinListValue({L"a", L"b"}));
  EXPECT_EQ(L"", tv::JoinListValue({}));
  EXPECT_EQ((V{L"x", L"y"}), tv::SplitElementNames(L"x\r\ry\r"));
}

// Builds a columns state with only the stored list set; the other fields keep their defaults.
tv::ColumnsState Columns(const std::wstring& allowed) {
  tv::ColumnsState state;
  state.columnsAllowed = allowed;
  return state;
}

// An empty stored list checks exactly the 19 standard columns. Decoder elements are de-duplicated
// in order of first appearance, and standard names are dropped: {Bit Rate, Encoder, Mode} and
// {Mode, Profile} give Encoder, Mode, Profile.
TEST(ColumnsDialog, MissingListChecksTheStandardColumnsAndSavesThem) {
  tv::ColumnsState state = Columns(L"");
  state.decoderElements = tv::ColumnDecoderElements({{L"Bit Rate", L"Encoder", L"Mode"}, {L"Mode", L"Profile"}});
  ASSERT_EQ((std::vector<std::wstring>{L"Encoder", L"Mode", L"Profile"}), state.decoderElements);
  const Split s = SplitRows(tv::BuildColumnsRows(state, kRoot));
  int checked = 0, columns = 0;
  for (size_t i = 0; i < s.rows.size(); ++i) {
    if (s.keys[i] != tv::kKeyColumns) continue;
    ++columns;
    if (NRowIsChecked(s.rows[i])) ++checked;
  }
  EXPECT_EQ(19 + 12 + 3, columns);
  EXPECT_EQ(19, checked);
  EXPECT_EQ(L"(none)", s.rows[Named(s, L"User Defined :")].value);
  // Saving with nothing changed writes the full standard list, not an empty one.
  EXPECT_EQ(tv::JoinListValue(tv::StandardColumns()), tv::ColumnsAllowedOf(s.rows, s.keys));
  // The load row is present by default; the next test turns it off with showLoadTv.
  EXPECT_GE(Named(s, L"Load Codec DLLs into Shell"), 0);
  // One "Bit Rate" row only: the decoder's own is not offered again.
  int bitRate = 0;
  for (const auto& r : s.rows) bitRate += r.name == L"Bit Rate";
  EXPECT_EQ(1, bitRate);
}

// Stored "_USR_" entries show without the prefix. Typed text splits at ';' and is trimmed, and
// empty parts are dropped, so "Mood;  ;Lyrics" saves _USR_Mood and _USR_Lyrics after the checked
// columns.
TEST(ColumnsDialog, UserDefinedColumnsAndGreyedSaving) {
  tv::ColumnsState state = Columns(L"Length\rTempo\r_USR_Mood");
  state.showLoadTv = false;
  Split s = SplitRows(tv::BuildColumnsRows(state, kRoot));
  EXPECT_EQ(-1, Named(s, L"Load Codec DLLs into Shell"));
  const int user = Named(s, L"User Defined :");
  EXPECT_EQ(L"Mood", s.rows[user].value);
  s.rows[user].value = L"Mood;  ;Lyrics";
  EXPECT_EQ(L"Length\rTempo\r_USR_Mood\r_USR_Lyrics", tv::ColumnsAllowedOf(s.rows, s.keys));
  // A rebuilt state uses the default showLoadTv, which adds two rows above, so the user row moves
  // to user + 2.
  EXPECT_EQ(L"Mood; Lyrics", SplitRows(tv::BuildColumnsRows(Columns(tv::ColumnsAllowedOf(s.rows, s.keys)), kRoot))
                                  .rows[user + 2].value);  // two rows more with the load row and its note
  // Master off: all greyed but title, notes and master; saving still writes the list.
  const int master = Named(s, L"Enable Explorer Columns");
  s.rows[master].value = L"0";
  // With the master at "0", every row is greyed except the master and the kKeyNoDisable rows.
  // Greying does not change what ColumnsAllowedOf saves.
  tv::ColumnsMasterRule(s.rows, s.keys);
  for (size_t i = 0; i < s.rows.size(); ++i) {
    const bool keep = static_cast<int>(i) == master || s.keys[i] == tv::kKeyNoDisable;
    EXPECT_EQ(!keep, s.rows[i].disabled) << i;
  }
  EXPECT_EQ(L"Length\rTempo\r_USR_Mood\r_USR_Lyrics", tv::ColumnsAllowedOf(s.rows, s.keys));
  tv::RegLink link;
  ASSERT_TRUE(tv::ParseRegLink(s.keys[master], &link));
  // The master's link is inverted, so an unchecked master stores 1.
  EXPECT_EQ(1u, tv::StoredValueOf(s.rows[master], link.inverted).number);
  s.rows[master].value = L"1";
  // Switching the master on again clears every disabled flag.
  tv::ColumnsMasterRule(s.rows, s.keys);
  for (const auto& r : s.rows) EXPECT_FALSE(r.disabled);
}

// The dialogs' defaults are the readers' defaults: one list each, in the catalogue.
TEST(ExplorerDialogs, DefaultsAreTheSettingsCatalogues) {
  // The standard column list and the pop-up defaults must equal the settings catalogue's
  // missing-value texts, so the dialogs and the readers agree.
  const std::vector<std::wstring>& standard = tv::StandardColumns();
  ASSERT_EQ(19u, standard.size());
  EXPECT_EQ(L"Length", standard.front());
  EXPECT_EQ(L"Artist - Album - Track Number", standard[12]);
  EXPECT_EQ(L"Protected", standard.back());
  EXPECT_EQ(std::wstring(tv::setting::ColumnsAllowed.textWhenMissing), tv::JoinListValue(standard));
  EXPECT_EQ((std::vector<std::wstring>{L"Type", L"Size", L"Length", L"Channels", L"Sample Rate", L"Sample Size",
                                       L"Bit Rate", L"Protected"}),
            tv::DefaultPopupAllowed());
  EXPECT_EQ(std::wstring(tv::setting::PopupAllowed.textWhenMissing), tv::JoinListValue(tv::DefaultPopupAllowed()));
  // A stored 0 shows the catalogue's default length.
  EXPECT_EQ(std::to_wstring(tv::setting::PopupMaxLen.dwordWhenMissing) + L" characters", tv::PopupMaxLenText(0));
}

// A stored 0 shows the default of 60, and values below 30 show as 30 (12 and 29 both give 30).
// Typed text keeps its leading digits, so "100x" gives 100 and "12" gives 30. Text not starting
// with a digit, a leading space included, gives 0.
TEST(PopupDialog, MaxLenShownAndStored) {
  struct Case {
    uint32_t stored;
    std::wstring shown;
  } shown[] = {{0, L"60 characters"}, {12, L"30 characters"}, {29, L"30 characters"}, {30, L"30 characters"},
               {80, L"80 characters"}};
  for (const Case& c : shown) EXPECT_EQ(c.shown, tv::PopupMaxLenText(c.stored));
  struct Typed {
    std::wstring text;
    uint32_t stored;
  } typed[] = {{L"60 characters", 60}, {L"12", 30}, {L"0", 0}, {L"wide", 0}, {L"", 0}, {L"100x", 100},
               {L"-5", static_cast<uint32_t>(-5)}, {L" 40", 0}};
  for (const Typed& t : typed) EXPECT_EQ(t.stored, tv::PopupMaxLenFromText(t.text)) << t.text.c_str();
}

// Two decoders: the first lists defaults and properties, the second the rest.
tv::PopupState Popup(const std::wstring& allowed, const std::wstring& exclude) {
  tv::PopupState state;
  state.popupAllowed = allowed;
  state.popupExclude = exclude;
  state.defaultElements = tv::PopupDefaultElements({{L"Mode", L"Encoder"}, {L"Encoder", L"Bitrate Mode"}});
  // Extended elements are the property elements less every decoder's defaults and the pop-up
  // items. So Mode (a default) and Size (an item) drop out, and Album, Vendor, Zeta stay.
  state.extendedElements = tv::PopupExtendedElements({{L"Mode", L"Encoder"}, {L"Encoder", L"Bitrate Mode"}},
                                                     {{L"Mode", L"Vendor", L"Size", L"Album"}, {L"Zeta", L"Album"}});
  return state;
}

TEST(PopupDialog, DecoderElementsOnceAndSorted) {
  const tv::PopupState state = Popup(L"", L"");
  EXPECT_EQ((std::vector<std::wstring>{L"Bitrate Mode", L"Encoder", L"Mode"}), state.defaultElements);
  EXPECT_EQ((std::vector<std::wstring>{L"Album", L"Vendor", L"Zeta"}), state.extendedElements);
  // Sorted by code units: upper case before lower case.
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"a"}), tv::PopupDefaultElements({{L"a", L"B"}}));
}

// With empty stored lists, the item rows are checked exactly for DefaultPopupAllowed. Saving gives
// back that default list, an empty exclude list and 60.
TEST(PopupDialog, EmptyListsGiveTheDefaultsAndSaveUnchanged) {
  const Split s = SplitRows(tv::BuildPopupRows(Popup(L"", L""), kRoot));
  const std::map<std::wstring, bool> items = {
      {L"File", false},       {L"Location", false},   {L"Type", true},        {L"Size", true},
      {L"Original Size", false}, {L"Length", true},   {L"Channels", true},    {L"Sample Rate", true},
      {L"Sample Size", true}, {L"Bit Rate", true},    {L"Protected", true}};
  for (const auto& item : items) {
    const int i = Named(s, item.first);
    ASSERT_GE(i, 0);
    EXPECT_EQ(tv::kKeyPopupItem, s.keys[i]);
    EXPECT_EQ(item.second, NRowIsChecked(s.rows[i])) << item.first.c_str();
  }
  EXPECT_EQ(L"60 characters", s.rows[Named(s, L"Maximum Line Length :")].value);
  const tv::PopupLists lists = tv::PopupListsOf(s.rows, s.keys);
  EXPECT_EQ(60u, lists.maxLen);
  EXPECT_EQ(tv::JoinListValue(tv::DefaultPopupAllowed()), lists.allowed);
  EXPECT_EQ(L"", lists.exclude);
}

// The "_IDTAG_INC_" and "_IDTAG_EX_" prefixes are stripped for the text rows. The allowed list
// comes back in row order, so INCLUDE_ALL_EXTEND moves ahead of Vendor, while this exclude list
// returns unchanged.
TEST(PopupDialog, StoredListsRoundTripInRowOrder) {
  const std::wstring allowed = L"File\rVendor\r_IDTAG_INC_Mood\rINCLUDE_ALL_EXTEND";
  const std::wstring exclude = L"EXCLUDE_ALL_SPECIFIC\rEncoder\rEXCLUDE_TAGS_NONSTANDARD\r_IDTAG_EX_Comment\rEXCLUDE_Tv";
  const Split s = SplitRows(tv::BuildPopupRows(Popup(allowed, exclude), kRoot));
  EXPECT_EQ(L"Mood", s.rows[Named(s, L"Plus Extras :")].value);
  EXPECT_EQ(L"Comment", s.rows[Named(s, L"Exclude Tags :")].value);
  const tv::PopupLists lists = tv::PopupListsOf(s.rows, s.keys);
  EXPECT_EQ(L"File\rINCLUDE_ALL_EXTEND\rVendor\r_IDTAG_INC_Mood", lists.allowed);  // row order
  EXPECT_EQ(exclude, lists.exclude);
}

TEST(PopupDialog, CodecSpecificOffSavesTheUncheckedDefaultsAfterIt) {
  Split s = SplitRows(tv::BuildPopupRows(Popup(L"", L"Mode"), kRoot));
  // Keeps the last row carrying the key; the test needs only that one exists.
  int enable = -1;
  for (size_t i = 0; i < s.keys.size(); ++i)
    if (s.keys[i] == tv::kKeyEnableCodecSpecific) enable = static_cast<int>(i);
  ASSERT_GE(enable, 0);
  s.rows[enable].value = L"0";
  // Codec-specific off greys the default-element rows. The saved exclude list then starts with
  // EXCLUDE_ALL_SPECIFIC, followed by the stored excluded Mode.
  tv::PopupCodecSpecificRule(s.rows, s.keys);
  for (size_t i = 0; i < s.keys.size(); ++i) {
    if (s.keys[i] == tv::kKeyCodecSpecExc) {
      EXPECT_TRUE(s.rows[i].disabled);
    }
  }
  EXPECT_EQ(L"EXCLUDE_ALL_SPECIFIC\rMode", tv::PopupListsOf(s.rows, s.keys).exclude);
}

TEST(PopupDialog, InclusionAndDisplayAllRules) {
  Split s = SplitRows(tv::BuildPopupRows(Popup(L"_IDTAG_INC_Mood", L""), kRoot));
  tv::PopupAllRules(s.rows, s.keys);
  const int extras = Named(s, L"Plus Extras :");
  const int standard = Named(s, L"Only Show Standard  (Artist, Title, Album, Track, Genre, Year, Comment)");
  // PopupAllRules leaves the extras row greyed while standard-only is unchecked.
  EXPECT_TRUE(s.rows[extras].disabled);  // standard-only unchecked
  s.rows[standard].value = L"1";
  tv::PopupInclusionRule(s.rows, s.keys);
  EXPECT_FALSE(s.rows[extras].disabled);
  // Greyed, still saved.
  s.rows[standard].value = L"0";
  tv::PopupInclusionRule(s.rows, s.keys);
  // The greyed extras row is still saved into the allowed list.
  EXPECT_NE(std::wstring::npos, tv::PopupListsOf(s.rows, s.keys).allowed.find(L"_IDTAG_INC_Mood"));
  // ID tags off greys the "_IDTAG_" rows.
  int tags = -1;
  for (size_t i = 0; i < s.keys.size(); ++i)
    if (s.keys[i] == tv::kKeyEnableIdTags) tags = static_cast<int>(i);
  s.rows[tags].value = L"0";
  s.rows[standard].value = L"1";
  // With ID tags off, the standard-only, extras and exclude-tags rows grey even though
  // standard-only is checked.
  tv::PopupIdTagRule(s.rows, s.keys);
  EXPECT_TRUE(s.rows[standard].disabled);
  EXPECT_TRUE(s.rows[extras].disabled);
  EXPECT_TRUE(s.rows[Named(s, L"Exclude Tags :")].disabled);
  // Display all greys the extended rows, not the empty row after them.
  const int all = Named(s, L"(Display All)");
  s.rows[all].value = L"1";
  // Display all greys the extended element rows, but not the empty-named row that follows them.
  tv::PopupDisplayAllRule(s.rows, s.keys);
  EXPECT_TRUE(s.rows[Named(s, L"Vendor")].disabled);
  EXPECT_TRUE(s.rows[Named(s, L"Zeta")].disabled);
  EXPECT_FALSE(s.rows[Named(s, L"Zeta") + 1].disabled);
  EXPECT_EQ(L"", s.rows[Named(s, L"Zeta") + 1].name);
  // Master off greys all but itself and the "_NODISABLE" rows; on again re-applies the others.
  const int master = Named(s, L"Enable Pop-up Information Tips");
  s.rows[master].value = L"0";
  tv::PopupMasterRule(s.rows, s.keys);
  EXPECT_FALSE(s.rows[0].disabled);
  EXPECT_TRUE(s.rows[Named(s, L"File")].disabled);
  s.rows[master].value = L"1";
  // Switching the master on re-applies the other rules: Vendor stays greyed by display all and
  // standard-only by ID tags off.
  tv::PopupMasterRule(s.rows, s.keys);
  EXPECT_FALSE(s.rows[Named(s, L"File")].disabled);
  EXPECT_TRUE(s.rows[Named(s, L"Vendor")].disabled);
  EXPECT_TRUE(s.rows[standard].disabled);
}

}  // namespace
