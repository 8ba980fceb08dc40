/*
 * Shows the options tab as a list of switches and choices built from the registry. OnInitialise
 * attaches callbacks to specific rows by name: the internet and proxy rows re-run the proxy rule,
 * the proxy button detects the system proxy, and two buttons run the pop-up or columns detail
 * dialogs. Save commits the edit, stores linked rows and writes the debug marker row. The helpers
 * in the unnamed namespace query the system's proxy and its credentials through WinINet.
 */
#include "NDlgTabTvxConfig.h"

#include <wininet.h>

#include <vector>

#include "CfgExplorerDlgs.h"
#include "TvOptionRows.h"
#include "TvRowListIo.h"
#include "TvSettings.h"
#include "TvShellInstall.h"

namespace {

// Owns one WinINet handle and closes it when it goes. Copying is deleted so each handle is closed
// once.
struct InternetHandle {
  HINTERNET handle = nullptr;
  explicit InternetHandle(HINTERNET h) : handle(h) {}
  ~InternetHandle() {
    if (handle) InternetCloseHandle(handle);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
};

// A text option of a handle; false when the handle does not answer it.
bool InternetOptionText(HINTERNET handle, DWORD option, std::wstring& text) {
  // The buffer holds 1024 wide characters, and the size passed is in bytes.
  std::vector<wchar_t> buffer(1024, L'\0');
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  // On failure text is left unchanged and false is returned.
  if (!InternetQueryOptionW(handle, option, buffer.data(), &size)) return false;
  // Forces a terminator in case the answer filled the whole buffer.
  buffer.back() = L'\0';
  text = buffer.data();
  return true;
}

// The proxy user name and password of the system's internet options. They
// are answered only on a connection handle, so one is made with the
// preconfigured settings; an HTTP connection handle sends nothing.
struct ProxyCredentials {
  bool haveUser = false;
  std::wstring user;
  bool havePassword = false;
  std::wstring password;
};

// The port text is read as decimal; "8080" gives 8080, while "" or non-numeric text gives 0, which
// falls back to the default HTTP port. The connection is destroyed before the session, the reverse
// of declaration order, when either return runs.
ProxyCredentials QueryProxyCredentials(const std::wstring& host, const std::wstring& port) {
  ProxyCredentials found;
  InternetHandle session(InternetOpenW(L"Tonvera", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session.handle) return found;
  const INTERNET_PORT number = static_cast<INTERNET_PORT>(wcstoul(port.c_str(), nullptr, 10));
  InternetHandle connection(InternetConnectW(session.handle, host.c_str(), number ? number : INTERNET_DEFAULT_HTTP_PORT,
                                             nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection.handle) return found;
  // Each flag is set separately, so a missing user does not stop the password from being read.
  found.haveUser = InternetOptionText(connection.handle, INTERNET_OPTION_PROXY_USERNAME, found.user);
  found.havePassword = InternetOptionText(connection.handle, INTERNET_OPTION_PROXY_PASSWORD, found.password);
  return found;
}

}  // namespace

// A linear scan returns the first row with that name, or -1 if none matches.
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
    // The internet and proxy rows re-run the proxy rule on every change.
    if (row.name == tv::kRowInternet || row.name == tv::kRowProxy)
      row.onChange = [this](NValueList&) { ApplyProxyRule(); };
    if (row.name == tv::kRowProxy) row.onButton = [this](NValueList&) { AutoDetect(); };
    if (row.name == tv::kRowInfoTips) row.onButton = [this](NValueList&) { RunAdvanced(false); };
    if (row.name == tv::kRowColumns) row.onButton = [this](NValueList&) { RunAdvanced(true); };
  }
  // Callbacks are set on the rows before they are added, so the list receives them with the rows.
  tv::AddOptionRows(list_, rows, resources_);
  // Applied once after the rows exist, because onChange runs only on later edits.
  ApplyProxyRule();
}

void NDlgTabTvxConfig::OnDestroy() { list_.Clear(); }

LRESULT NDlgTabTvxConfig::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const LRESULT result = list_.MessageFilter(message, wParam, lParam, handled);
  if (handled) return result;
  return clWhitePage::MessageHook(window, message, wParam, lParam, handled);
}

// Recomputes which rows are disabled from the list's current values.
void NDlgTabTvxConfig::ApplyProxyRule() { tv::ApplyDisabled(list_, tv::ProxyRule(tv::RowsOf(list_))); }

void NDlgTabTvxConfig::Save() {
  if (!list_.Window()) return;
  list_.CommitEdit();
  tv::StoreLinkedRows(list_);
  for (int i = 0; i < list_.RowCount(); ++i) {
    // Every row carrying the debug marker key writes the Debug setting as 1 when checked and 0
    // otherwise.
    if (list_.Key(i) == tv::kDebugMarker) tv::WriteSetting(tv::setting::Debug, list_.IsChecked(i) ? 1 : 0);
  }
}

void NDlgTabTvxConfig::AutoDetect() {
  const int proxy = RowNamed(tv::kRowProxy);
  const int address = RowNamed(tv::kRowProxyAddress);
  const int port = RowNamed(tv::kRowProxyPort);
  const int user = RowNamed(tv::kRowProxyUser);
  const int password = RowNamed(tv::kRowProxyPassword);
  // All five rows must exist; if any is missing, nothing changes.
  if (proxy < 0 || address < 0 || port < 0 || user < 0 || password < 0) return;
  // Commits an open edit first so it is not written over the values set below.
  list_.CommitEdit();
  std::vector<unsigned char> buffer(4096, 0);
  DWORD size = static_cast<DWORD>(buffer.size());
  // A null handle queries the global proxy setting.
  const bool queried = InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size) != FALSE;
  const auto* info = reinterpret_cast<const INTERNET_PROXY_INFO*>(buffer.data());
  // The proxy text is read only when the query succeeded and gave a pointer; otherwise it is
  // empty.
  const std::wstring text = queried && info->lpszProxy ? reinterpret_cast<const wchar_t*>(info->lpszProxy) : L"";
  // When the query failed, the access type passed is 0.
  const tv::DetectedProxy detected = tv::ParseProxySetting(queried, queried ? info->dwAccessType : 0, text);
  if (detected.found) {
    list_.SetRowValue(address, detected.address);
    list_.SetRowValue(port, detected.port);
    // Options the system does not answer leave the rows as they are.
    const ProxyCredentials credentials = QueryProxyCredentials(detected.address, detected.port);
    if (credentials.haveUser) list_.SetRowValue(user, credentials.user);
    if (credentials.havePassword) list_.SetRowValue(password, credentials.password);
  }
  // The switch follows detected.found; when nothing is found, the address and other rows keep
  // their values and only the switch is cleared.
  list_.SetChecked(detected.found, proxy);
  // The switch was changed in code, so the proxy rule is applied again.
  ApplyProxyRule();
}

void NDlgTabTvxConfig::RunAdvanced(bool columns) {
  const int row = RowNamed(columns ? tv::kRowColumns : tv::kRowInfoTips);
  if (row < 0) return;
  // The registry value is the inverse of the row: a checked row writes 0 and an unchecked row
  // writes 1.
  const tv::SettingDef& master = columns ? tv::setting::TvxNoExplorerColumns : tv::setting::TvxNoInfoTips;
  list_.CommitEdit();
  // Written before the detail dialog runs so that dialog starts from the switch as shown here.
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
  // Repaints the list without erasing so the new check state shows.
  InvalidateRect(list_.Window(), nullptr, FALSE);
}
