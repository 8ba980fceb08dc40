#include "TvShellInstall.h"

#include <shlobj.h>

#include "TvExtensionSources.h"
#include "TvInfoTipRule.h"
#include "TvSettings.h"
#include "TvShellClassIds.h"
#include "TvShellKeys.h"

namespace tv {
namespace {

// The user's classes under HKEY_CURRENT_USER, the machine's under
// HKEY_LOCAL_MACHINE; the shell merges them, the user's first.
constexpr const wchar_t* kUserClasses = L"Software\\Classes";

// A key's default value text; "" when missing. Opens read-only, so asking
// for an extension's class creates nothing.
std::wstring ReadDefault(HKEY root, const std::wstring& path) {
  DWORD size = 0;
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  if (RegGetValueW(root, path.c_str(), nullptr, flags, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return std::wstring();
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  DWORD got = DWORD(text.size() * sizeof(wchar_t));
  if (RegGetValueW(root, path.c_str(), nullptr, flags, nullptr, &text[0], &got) != ERROR_SUCCESS)
    return std::wstring();
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

}  // namespace

bool IsNtFamily() {
  // Every system this build runs on is of the NT family; the check stays so
  // the rule is visible where the property sheet keys are decided.
  return GetVersion() < 0x80000000u;
}

clShellInstaller::clShellInstaller(std::wstring programFolder) : programFolder_(std::move(programFolder)) {
  if (!programFolder_.empty() && programFolder_.back() != L'\\') programFolder_ += L'\\';
}

ShellInstallPlan clShellInstaller::ReadPlan(ShellInstallMode mode) {
  ShellSwitches switches;
  switches.noConvTo = ReadSetting(setting::TvxNoConvTo);
  switches.noInfoTips = ReadSetting(setting::TvxNoInfoTips);
  switches.noExpProp = ReadSetting(setting::TvxNoExpProp);
  switches.folderBC = ReadSetting(setting::TvxFolderBC);
  return PlanShellInstall(switches, mode, IsNtFamily());
}

void clShellInstaller::Run(ShellInstallMode mode) {
  const ShellInstallPlan plan = ReadPlan(mode);
  // The suite installs per user: without rights for the machine-wide
  // approval, the approval and the class keys go to the user's own keys.
  scope_ = ClassesScope::ClassesRoot;
  if (!ApproveMachineWide(plan.install)) {
    scope_ = ClassesScope::PerUser;
    ApprovePerUser(plan.install);
  }
  InstallKeys(plan, GatherAudioExtensions(programFolder_));
}

void clShellInstaller::RunFor(ShellInstallMode mode, const std::vector<std::wstring>& extensions, ClassesScope scope) {
  const ShellInstallPlan plan = ReadPlan(mode);
  scope_ = scope;
  if (scope == ClassesScope::PerUser)
    ApprovePerUser(plan.install);
  else if (!ApproveMachineWide(plan.install))
    ReportNoAdminRights();
  InstallKeys(plan, extensions);
}

void clShellInstaller::InstallKeys(const ShellInstallPlan& plan, const std::vector<std::wstring>& extensions) {
  for (const std::wstring& extension : extensions) InstallExtension(extension, plan);
  SetVerb(kFolderShellKey, kFolderVerb, kBatchProgram, plan.folderVerb);
  SetVerb(kAudioCdShellKey, kAudioCdVerb, kRipperProgram, plan.audioCdVerb);
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void clShellInstaller::ReportNoAdminRights() {
  MessageBoxW(nullptr, kNeedAdminText, kNeedAdminCaption, MB_OK | MB_ICONERROR | MB_TOPMOST);
}

bool clShellInstaller::WriteApproval(HKEY root, bool install) {
  const RegLocation approved{root, kApprovedKey};
  if (install) return RegWriteString(approved, kClsidTvxIShellText, kApprovedName);
  // Removing an approval that is not there is no failure.
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(root, kApprovedKey, 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) return false;
  status = RegDeleteValueW(key, kClsidTvxIShellText);
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool clShellInstaller::ApproveMachineWide(bool install) { return WriteApproval(HKEY_LOCAL_MACHINE, install); }

void clShellInstaller::ApprovePerUser(bool install) {
  if (!WriteApproval(HKEY_CURRENT_USER, install)) ReportNoAdminRights();
}

RegLocation clShellInstaller::ClassesKey(const std::wstring& path) const {
  if (scope_ == ClassesScope::PerUser) return RegLocation{HKEY_CURRENT_USER, std::wstring(kUserClasses) + L"\\" + path};
  return RegLocation{HKEY_CLASSES_ROOT, path};
}

std::wstring clShellInstaller::ClassOf(const std::wstring& extension, bool create) {
  // A per-user run reads the user's own classes first: they decide for the
  // user, and not every system shows them in the classes root (Wine does not).
  std::wstring existing;
  if (scope_ == ClassesScope::PerUser) existing = ReadDefault(HKEY_CURRENT_USER, std::wstring(kUserClasses) + L"\\" + extension);
  if (existing.empty()) existing = ReadDefault(HKEY_CLASSES_ROOT, extension);
  if (!existing.empty() || !create) return existing;
  RegWriteString(ClassesKey(extension), L"", kConvertClass);
  return kConvertClass;
}

void clShellInstaller::InstallExtension(const std::wstring& extension, const ShellInstallPlan& plan) {
  // Uninstalling gives no extension a class; one without a class then has
  // only its own keys to clean.
  const bool createClass = plan.install;
  std::wstring cls = ClassOf(extension, createClass);
  if (!cls.empty()) SetContextMenu(cls, plan.contextMenu);
  SetContextMenu(SystemAssociationKey(extension), plan.contextMenu);

  SetInfoTip(extension, plan.infoTip);
  cls = ClassOf(extension, createClass);
  if (!cls.empty()) SetInfoTip(cls, plan.infoTip);

  if (plan.touchPropertySheet) {
    cls = ClassOf(extension, createClass);
    if (!cls.empty()) SetPropertySheet(cls, plan.propertySheet);
    SetPropertySheet(SystemAssociationKey(extension), plan.propertySheet);
  }
}

void clShellInstaller::SetContextMenu(const std::wstring& classKey, bool enable) {
  const RegLocation handler = ClassesKey(ContextMenuHandlerKey(classKey));
  if (enable)
    RegWriteString(handler, L"", kClsidTvxIShellText);
  else
    RegDeleteTree(handler);  // leaves "...\shellex\ContextMenuHandlers" in place
}

void clShellInstaller::SetPropertySheet(const std::wstring& classKey, bool enable) {
  const RegLocation handler = ClassesKey(PropertySheetHandlerKey(classKey));
  if (enable)
    RegWriteString(handler, L"", kClsidTvxIShellText);
  else
    RegDeleteTree(handler);
}

void clShellInstaller::SetInfoTip(const std::wstring& key, bool enable) {
  const RegLocation where = ClassesKey(InfoTipKey(key));
  InfoTipChange change;
  if (scope_ == ClassesScope::PerUser) {
    // The user's key sits over the machine's: judge what the shell shows.
    UserInfoTipKeyState state;
    state.hasHandler = RegValueExists(where, L"");
    if (state.hasHandler) state.handler = RegReadString(where, L"");
    state.machineHandler = ReadDefault(HKEY_LOCAL_MACHINE, std::wstring(kUserClasses) + L"\\" + InfoTipKey(key));
    state.hasReplaced = RegValueExists(where, kReplacedInfoTipValue);
    if (state.hasReplaced) state.replaced = RegReadString(where, kReplacedInfoTipValue);
    change = PlanUserInfoTipKey(state, kClsidTvpShellText, enable);
  } else {
    InfoTipKeyState state;
    state.handler = RegReadString(where, L"");
    state.hasReplaced = RegValueExists(where, kReplacedInfoTipValue);
    if (state.hasReplaced) state.replaced = RegReadString(where, kReplacedInfoTipValue);
    change = PlanInfoTipKey(state, kClsidTvpShellText, enable);
  }
  if (change.writeReplaced) RegWriteString(where, kReplacedInfoTipValue, change.replaced);
  if (change.writeHandler) RegWriteString(where, L"", change.handler);
  if (change.deleteHandler) RegDeleteValueAt(where, L"");
  if (change.deleteReplaced) RegDeleteValueAt(where, kReplacedInfoTipValue);
}

void clShellInstaller::SetVerb(const wchar_t* shellKey, const wchar_t* verb, const wchar_t* program, bool enable) {
  if (enable)
    RegWriteString(ClassesKey(VerbCommandKey(shellKey, verb)), L"", VerbCommandText(programFolder_, program));
  else
    RegDeleteTree(ClassesKey(std::wstring(shellKey) + L"\\" + verb));
}

}  // namespace tv
