#include "NDlgTabTvxConfig.h"

#include <wininet.h>

#include <vector>

#include "CfgExplorerDlgs.h"
#include "TvOptionRows.h"
#include "TvRowListIo.h"
#include "TvSettings.h"
#include "TvShellInstall.h"

namespace {

std::wstring InternetOptionText(DWORD option) {
  std::vector<wchar_t> buffer(1024, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (!InternetQueryOptionW(nullptr, option, buffer.data(), &size)) return std::wstring();
  buffer.back() = L'\0';
  return buffer.data();
}

}  // namespace

int NDlgTabTvxConfig::RowNamed(const std::wstring& name) const {
  for (int i = 0; i < list_.RowCount(); ++i) {
    if (list_.Row(i)->name == name) return i;
  }
  return -1;
}

void NDlgTabTvxConfig::OnInitialise() {
  tv::CreateConfigList(list_, Handle(), 0, 1, 327, 276);
  std::vector<tv::OptionRow> rows =
      tv::BuildOptionRows(tv::RegistrySettingsReader(), tv::kSettingsRoot, tv::IsNtFamily());
  for (tv::OptionRow& option : rows) {
    NValueRow& row = option.row;
    if (row.name == tv::kRowInternet || row.name == tv::kRowProxy)
      row.onChange = [this](NValueList&) { ApplyProxyRule(); };
    if (row.name == tv::kRowProxy) row.onButton = [this](NValueList&) { AutoDetect(); };
    if (row.name == tv::kRowInfoTips) row.onButton = [this](NValueList&) { RunAdvanced(false); };
    if (row.name == tv::kRowColumns) row.onButton = [this](NValueList&) { RunAdvanced(true); };
  }
  tv::AddOptionRows(list_, rows, resources_);
  ApplyProxyRule();
}

void NDlgTabTvxConfig::OnDestroy() { list_.Clear(); }

LRESULT NDlgTabTvxConfig::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const LRESULT result = list_.MessageFilter(message, wParam, lParam, handled);
  if (handled) return result;
  return clWhitePage::MessageHook(window, message, wParam, lParam, handled);
}

void NDlgTabTvxConfig::ApplyProxyRule() { tv::ApplyDisabled(list_, tv::ProxyRule(tv::RowsOf(list_))); }

void NDlgTabTvxConfig::Save() {
  if (!list_.Window()) return;
  list_.CommitEdit();
  tv::StoreLinkedRows(list_);
  for (int i = 0; i < list_.RowCount(); ++i) {
    if (list_.Key(i) == tv::kDebugMarker) tv::WriteSetting(tv::setting::Debug, list_.IsChecked(i) ? 1 : 0);
  }
}

void NDlgTabTvxConfig::AutoDetect() {
  const int proxy = RowNamed(tv::kRowProxy);
  const int address = RowNamed(tv::kRowProxyAddress);
  const int port = RowNamed(tv::kRowProxyPort);
  const int user = RowNamed(tv::kRowProxyUser);
  const int password = RowNamed(tv::kRowProxyPassword);
  if (proxy < 0 || address < 0 || port < 0 || user < 0 || password < 0) return;
  list_.CommitEdit();
  std::vector<unsigned char> buffer(4096, 0);
  DWORD size = static_cast<DWORD>(buffer.size());
  const bool queried = InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size) != FALSE;
  const auto* info = reinterpret_cast<const INTERNET_PROXY_INFO*>(buffer.data());
  const std::wstring text = queried && info->lpszProxy ? reinterpret_cast<const wchar_t*>(info->lpszProxy) : L"";
  const tv::DetectedProxy detected = tv::ParseProxySetting(queried, queried ? info->dwAccessType : 0, text);
  if (detected.found) {
    list_.SetRowValue(address, detected.address);
    list_.SetRowValue(port, detected.port);
    list_.SetRowValue(user, InternetOptionText(INTERNET_OPTION_PROXY_USERNAME));
    list_.SetRowValue(password, InternetOptionText(INTERNET_OPTION_PROXY_PASSWORD));
  }
  list_.SetChecked(detected.found, proxy);
  ApplyProxyRule();
}

void NDlgTabTvxConfig::RunAdvanced(bool columns) {
  const int row = RowNamed(columns ? tv::kRowColumns : tv::kRowInfoTips);
  if (row < 0) return;
  const tv::SettingDef& master = columns ? tv::setting::TvxNoExplorerColumns : tv::setting::TvxNoInfoTips;
  list_.CommitEdit();
  tv::WriteSetting(master, list_.IsChecked(row) ? 0 : 1);
  HWND owner = GetAncestor(Handle(), GA_ROOT);
  if (columns) {
    tv::CfgColumnsDlg dialog(resources_, programFolder_);
    dialog.Run(owner);
  } else {
    tv::CfgPopupDlg dialog(resources_, programFolder_);
    dialog.Run(owner);
  }
  // The detail dialog keeps its own copy of the switch.
  list_.SetChecked(tv::ReadSetting(master) == 0, row);
  InvalidateRect(list_.Window(), nullptr, FALSE);
}
