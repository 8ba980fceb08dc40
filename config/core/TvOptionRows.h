// The rows of the options tab ("Tunemill"): names, kinds, initial values
// from the settings, registry links, icons, drop-list entries and grey
// sub-captions, and the proxy rule. No platform calls: the dialog reads the
// settings through `OptionSettingsReader`, adds the rows to its value list
// and maps the icon names to its icons.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NValueRow.h"
#include "TvSettingsCatalog.h"

namespace tv {

enum class OptionIcon { None, Clock, Document, Channels, Wave, Sine, Information };

// The colour of the grey sub-captions and notes, RGB(128,128,128).
constexpr uint32_t kNoteGrey = 0x808080;

// A row of `kind` with its name and value, everything else as the list's default.
NValueRow MakeRow(int kind, const std::wstring& name, const std::wstring& value = std::wstring());

struct OptionRow {
  NValueRow row;
  std::wstring key;  // registry link, "_Debug", or "" for headings and notes
  OptionIcon icon = OptionIcon::None;
};

// Names the proxy rule and Auto Detect find rows by.
constexpr const wchar_t* kRowInternet = L"Allow Tonvera to Access Internet";
constexpr const wchar_t* kRowProxy = L"Connect Through Proxy Server";
constexpr const wchar_t* kRowProxyAddress = L"Address";
constexpr const wchar_t* kRowProxyPort = L"Port";
constexpr const wchar_t* kRowProxyUser = L"Username";
constexpr const wchar_t* kRowProxyPassword = L"Password";
constexpr const wchar_t* kRowInfoTips = L"Enable Pop-up Information Tips";
constexpr const wchar_t* kRowColumns = L"Enable Explorer Columns";
constexpr const wchar_t* kDebugMarker = L"_Debug";

struct OptionSettingsReader {
  std::function<uint32_t(const SettingDef&)> dword;
  std::function<std::wstring(const SettingDef&)> text;
};

// The rows in order. `root` is the settings root's path under
// HKEY_CURRENT_USER; `ntFamily` false leaves out the property sheet row.
std::vector<OptionRow> BuildOptionRows(const OptionSettingsReader& read, const std::wstring& root, bool ntFamily);

// Row index of the first row with this exact name, -1 when none.
int FindRowByName(const std::vector<NValueRow>& rows, const std::wstring& name);

// (row, disabled) for the proxy rows: the proxy switch enabled only while
// internet access is checked, address, port, user and password only while
// both are. Empty when any of the rows is missing.
std::vector<std::pair<int, bool>> ProxyRule(const std::vector<NValueRow>& rows);

// The named proxy of the internet settings, as Auto Detect takes it.
struct DetectedProxy {
  bool found = false;
  std::wstring address;
  std::wstring port;
};
// `accessType` 3 is a named proxy; "http=" at the start is dropped, the text
// is cut at its first space and must hold ":" (address before, port after).
DetectedProxy ParseProxySetting(bool queried, unsigned accessType, const std::wstring& proxy);

}  // namespace tv
