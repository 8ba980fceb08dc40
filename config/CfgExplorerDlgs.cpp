/*
 * Runs the two Explorer detail dialogs from one base. On initialisation the subclass builds its
 * rows from saved settings and the decoder plug-ins' elements, hooks rule functions to chosen
 * rows, fills the value list and runs the rules once. A rule works on a copy of the rows, and only
 * the disabled states go back to the list. Saving commits any open edit, stores linked rows, then
 * lets the subclass write its lists.
 */
#include "CfgExplorerDlgs.h"

#include "TvConfigResource.h"
#include "TvDecoderElements.h"
#include "TvDialogTemplate.h"
#include "TvRowListIo.h"
#include "TvSettings.h"

namespace tv {

INT_PTR clExplorerListDlg::Run(HWND owner) {
  return RunModal(resources_, DialogTemplate(resources_, templateId_), owner);
}

bool clExplorerListDlg::CreateModelessDialog(HWND owner) {
  return CreateModeless(resources_, DialogTemplate(resources_, templateId_), owner);
}

void clExplorerListDlg::OnInitialise() {
  look_.Apply(*this, resources_);
  CreateConfigList(list_, Handle(), 7, 7, 314, 266);
  std::vector<OptionRow> rows = BuildRows();
  // The change actions ride along with the rows, so they must be set before AddOptionRows copies
  // the rows into the list.
  HookRules(rows);
  AddOptionRows(list_, rows, resources_);
  // Rules run after filling, so the first disabled states match the saved values.
  StartRules();
}

void clExplorerListDlg::Save() {
  // A cell still being edited is committed first; otherwise its text would be missing from what is
  // saved.
  list_.CommitEdit();
  StoreLinkedRows(list_);
  SaveLists();
}

void clExplorerListDlg::OnOK() {
  Save();
  EndModal(1);
}

void clExplorerListDlg::OnCancel() { EndModal(0); }

void clExplorerListDlg::OnClose() {
  // Closing by the box saves but ends with 0, the same code Cancel gives.
  Save();
  EndModal(0);
}

void clExplorerListDlg::OnDestroy() { list_.Clear(); }

LRESULT clExplorerListDlg::MessageHook(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  return list_.MessageFilter(message, wParam, lParam, handled);
}

void clExplorerListDlg::RunRule(Rule rule) {
  std::vector<NValueRow> rows = RowsOf(list_);
  rule(rows, KeysOf(list_));
  // Only the disabled states are carried back; other changes the rule makes to the copy are not.
  ApplyDisabled(list_, rows);
}

void clExplorerListDlg::Hook(std::vector<OptionRow>& rows, const std::wstring& keyOrName, Rule rule) {
  for (OptionRow& option : rows) {
    // A row matches by its key or its display name, and every matching row gets the action, not
    // only the first.
    if (option.key != keyOrName && option.row.name != keyOrName) continue;
    // The changed list passed in is ignored, and the rule reads the rows afresh from the list.
    option.row.onChange = [this, rule](NValueList&) { RunRule(rule); };
  }
}

CfgColumnsDlg::CfgColumnsDlg(HINSTANCE resources, std::wstring programFolder)
    : clExplorerListDlg(resources, std::move(programFolder), IDD_TV_COLUMNS_ADVANCED) {}

std::vector<OptionRow> CfgColumnsDlg::BuildRows() {
  ColumnsState state;
  state.noExplorerColumns = ReadSetting(setting::TvxNoExplorerColumns);
  state.showLoadTv = !RunningOnWindows64();
  // On 64-bit Windows the switch is not offered and is turned off at once.
  if (!state.showLoadTv) WriteSetting(setting::TvxExpColumnLoadTv, 0);
  // This is read after the write above, so the state matches what is stored.
  state.expColumnLoadTv = ReadSetting(setting::TvxExpColumnLoadTv);
  state.columnsAllowed = ReadSettingText(setting::ColumnsAllowed);
  // Called with false here; the pop-up dialog passes true and also reads the defaults.
  state.decoderElements = ColumnDecoderElements(GatherDecoderElements(ProgramFolder(), false).properties);
  return BuildColumnsRows(state, kSettingsRoot);
}

void CfgColumnsDlg::HookRules(std::vector<OptionRow>& rows) { Hook(rows, L"Enable Explorer Columns", &ColumnsMasterRule); }

// The columns have a single rule, which runs once at start.
void CfgColumnsDlg::StartRules() { RunRule(&ColumnsMasterRule); }

void CfgColumnsDlg::SaveLists() {
  WriteSettingText(setting::ColumnsAllowed, ColumnsAllowedOf(RowsOf(List()), KeysOf(List())));
}

CfgPopupDlg::CfgPopupDlg(HINSTANCE resources, std::wstring programFolder)
    : clExplorerListDlg(resources, std::move(programFolder), IDD_TV_POPUP_ADVANCED) {}

std::vector<OptionRow> CfgPopupDlg::BuildRows() {
  PopupState state;
  state.noInfoTips = ReadSetting(setting::TvxNoInfoTips);
  state.popupMaxLen = ReadSetting(setting::PopupMaxLen);
  state.popupAllowed = ReadSettingText(setting::PopupAllowed);
  state.popupExclude = ReadSettingText(setting::PopupExclude);
  const DecoderElements elements = GatherDecoderElements(ProgramFolder(), true);
  state.defaultElements = PopupDefaultElements(elements.defaults);
  state.extendedElements = PopupExtendedElements(elements.defaults, elements.properties);
  return BuildPopupRows(state, kSettingsRoot);
}

void CfgPopupDlg::HookRules(std::vector<OptionRow>& rows) {
  Hook(rows, L"Enable Pop-up Information Tips", &PopupMasterRule);
  Hook(rows, kKeyEnableCodecSpecific, &PopupCodecSpecificRule);
  Hook(rows, kKeyIncludeAllExtend, &PopupDisplayAllRule);
  Hook(rows, kKeyEnableIdTags, &PopupIdTagRule);
  Hook(rows, kKeyOnlyStandardTags, &PopupInclusionRule);
}

// At start all pop-up rules run together, while a changed row runs only the rule hooked to it.
void CfgPopupDlg::StartRules() { RunRule(&PopupAllRules); }

void CfgPopupDlg::SaveLists() {
  const PopupLists lists = PopupListsOf(RowsOf(List()), KeysOf(List()));
  // The maximum length and both lists come from one pass over the rows.
  WriteSetting(setting::PopupMaxLen, lists.maxLen);
  WriteSettingText(setting::PopupAllowed, lists.allowed);
  WriteSettingText(setting::PopupExclude, lists.exclude);
}

}  // namespace tv
