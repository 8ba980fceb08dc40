// The rows of the Explorer columns and pop-up dialogs, their greying rules
// and the list texts they save ("ColumnsAllowed", "PopupAllowed",
// "PopupExclude", "PopupMaxLen"). No platform calls: the dialogs gather the
// decoder elements and read the settings, then add these rows to their
// value lists; the rules work on a copy of the rows (only `disabled` changes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TvOptionRows.h"

namespace tv {

// Items of a list value: split at "\r", "[Empty]" an empty item, an empty piece ends the list.
std::vector<std::wstring> SplitListValue(const std::wstring& text);
// Items joined by "\r", none after the last.
std::wstring JoinListValue(const std::vector<std::wstring>& items);
// A decoder's "\r"-separated element names, empty pieces left out.
std::vector<std::wstring> SplitElementNames(const std::wstring& text);

// The 19 standard and 12 extended columns, and the 11 pop-up items.
const std::vector<std::wstring>& StandardColumns();
const std::vector<std::wstring>& ExtendedColumns();
const std::vector<std::wstring>& PopupItems();
// What an empty "PopupAllowed" counts as.
const std::vector<std::wstring>& DefaultPopupAllowed();

// Columns: each decoder's "Property Elements" less the standard column names,
// each once, in order of first appearance.
std::vector<std::wstring> ColumnDecoderElements(const std::vector<std::vector<std::wstring>>& properties);
// Pop-up: the union of the "Default Property Elements", sorted by UTF-16 code units.
std::vector<std::wstring> PopupDefaultElements(const std::vector<std::vector<std::wstring>>& defaults);
// Pop-up: per decoder its "Property Elements" less its defaults and the pop-up
// item names, gathered each once and sorted. Both lists are per decoder, same order.
std::vector<std::wstring> PopupExtendedElements(const std::vector<std::vector<std::wstring>>& defaults,
                                                const std::vector<std::vector<std::wstring>>& properties);

struct ColumnsState {
  uint32_t noExplorerColumns = 0;
  bool showLoadTv = true;     // false on 64-bit Windows: no "Load Codec DLLs into Shell" row
  uint32_t expColumnLoadTv = 0;
  std::wstring columnsAllowed;
  std::vector<std::wstring> decoderElements;  // ColumnDecoderElements(...)
};
std::vector<OptionRow> BuildColumnsRows(const ColumnsState& state, const std::wstring& root);
// The "ColumnsAllowed" text the rows save.
std::wstring ColumnsAllowedOf(const std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
// Greys every row but the master and the "_NODISABLE" rows while the master is unchecked.
void ColumnsMasterRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);

struct PopupState {
  uint32_t noInfoTips = 0;
  uint32_t popupMaxLen = 0;
  std::wstring popupAllowed;
  std::wstring popupExclude;
  std::vector<std::wstring> defaultElements;   // PopupDefaultElements(...)
  std::vector<std::wstring> extendedElements;  // PopupExtendedElements(...)
};
std::vector<OptionRow> BuildPopupRows(const PopupState& state, const std::wstring& root);

// "Maximum Line Length :": the stored number as shown, and the number a typed text stores.
std::wstring PopupMaxLenText(uint32_t stored);
uint32_t PopupMaxLenFromText(const std::wstring& text);

struct PopupLists {
  uint32_t maxLen = 0;
  std::wstring allowed;
  std::wstring exclude;
};
PopupLists PopupListsOf(const std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);

void PopupMasterRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
void PopupCodecSpecificRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
void PopupDisplayAllRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
void PopupIdTagRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
void PopupInclusionRule(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);
// All of them in the filling order: ID tags, codec specific, display all, master.
void PopupAllRules(std::vector<NValueRow>& rows, const std::vector<std::wstring>& keys);

// Markers of the two dialogs.
constexpr const wchar_t* kKeyNoDisable = L"_NODISABLE";
constexpr const wchar_t* kKeyColumns = L"_Columns";
constexpr const wchar_t* kKeyUserCreated = L"_UserCreated";
constexpr const wchar_t* kKeyPopupMaxLen = L"_PopupMaxLen";
constexpr const wchar_t* kKeyPopupItem = L"_POPUPITEM";
constexpr const wchar_t* kKeyEnableCodecSpecific = L"_EnableCodecSpecific";
constexpr const wchar_t* kKeyCodecSpecExc = L"_POPUPITEM_CODEC_SPEC_EXC";
constexpr const wchar_t* kKeyIncludeAllExtend = L"_IncludeAllExtend";
constexpr const wchar_t* kKeyEnableIdTags = L"_EnableIDTags";
constexpr const wchar_t* kKeyOnlyStandardTags = L"_IDTAG_OnlyStandardIDTags";
constexpr const wchar_t* kKeyIdTagInclusions = L"_IDTAG_INCLUSIONS";
constexpr const wchar_t* kKeyIdTagExclusions = L"_IDTAG_EXCLUSIONS";
constexpr const wchar_t* kKeyExcludeTv = L"_ExcludeTV";

}  // namespace tv
