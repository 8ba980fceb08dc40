/*
 * Each accessor turns a catalogue entry into a registry location with SettingLocation and hands
 * the entry's value name to the matching registry routine. Because of this, every read, write,
 * existence test and delete of one setting reaches the same key and value. The root can be
 * replaced per call, and the entry's `key` picks the subkey beneath it.
 */
#include "TvSettings.h"

namespace tv {

RegLocation SettingLocation(const SettingDef& def, const std::wstring& rootPath) {
  RegLocation where{HKEY_CURRENT_USER, rootPath};
  // A null or empty key leaves the value directly under the root; any other key is appended after
  // a backslash, as in the root followed by "\Ref".
  if (def.key && *def.key) where.path += std::wstring(L"\\") + def.key;
  return where;
}

DWORD ReadSetting(const SettingDef& def, bool* ok, const std::wstring& rootPath) {
  return RegReadDword(SettingLocation(def, rootPath), def.name, ok);
}

DWORD ReadSettingOrDefault(const SettingDef& def, const std::wstring& rootPath) {
  // `ok` is not asked for here, since a failed read already yields 0 and DwordOrDefault replaces
  // 0, stored or not, with dwordWhenMissing.
  return DwordOrDefault(def, ReadSetting(def, nullptr, rootPath));
}

std::wstring ReadSettingText(const SettingDef& def, bool* ok, const std::wstring& rootPath) {
  return RegReadString(SettingLocation(def, rootPath), def.name, ok);
}

bool WriteSetting(const SettingDef& def, DWORD value, const std::wstring& rootPath) {
  return RegWriteDword(SettingLocation(def, rootPath), def.name, value);
}

bool WriteSettingText(const SettingDef& def, const std::wstring& value, const std::wstring& rootPath) {
  return RegWriteString(SettingLocation(def, rootPath), def.name, value);
}

bool SettingExists(const SettingDef& def, const std::wstring& rootPath) {
  return RegValueExists(SettingLocation(def, rootPath), def.name);
}

bool DeleteSetting(const SettingDef& def, const std::wstring& rootPath) {
  return RegDeleteValueAt(SettingLocation(def, rootPath), def.name);
}

}  // namespace tv
