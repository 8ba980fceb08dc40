// Reads and writes the values of the settings catalogue (TvSettingsCatalog.h)
// through the registry routines: keys are created when missing, a missing
// value or one of the wrong type reads as 0 or the empty string.
#pragma once
#include <windows.h>

#include <string>

#include "TvRegistry.h"
#include "TvSettingsCatalog.h"

namespace tv {

// Where a value lives: HKEY_CURRENT_USER, `rootPath` and the value's subkey.
// Another `rootPath` moves the whole tree (tests use a scratch root).
RegLocation SettingLocation(const SettingDef& def, const std::wstring& rootPath = kSettingsRoot);

// The stored DWORD, 0 when missing or of another type; `ok` tells whether a REG_DWORD was read.
DWORD ReadSetting(const SettingDef& def, bool* ok = nullptr, const std::wstring& rootPath = kSettingsRoot);
// The stored DWORD with 0 (also missing) replaced by the value's default.
DWORD ReadSettingOrDefault(const SettingDef& def, const std::wstring& rootPath = kSettingsRoot);
// The stored text (REG_SZ or REG_EXPAND_SZ, unexpanded), else "".
std::wstring ReadSettingText(const SettingDef& def, bool* ok = nullptr, const std::wstring& rootPath = kSettingsRoot);
bool WriteSetting(const SettingDef& def, DWORD value, const std::wstring& rootPath = kSettingsRoot);
bool WriteSettingText(const SettingDef& def, const std::wstring& value, const std::wstring& rootPath = kSettingsRoot);
bool SettingExists(const SettingDef& def, const std::wstring& rootPath = kSettingsRoot);
bool DeleteSetting(const SettingDef& def, const std::wstring& rootPath = kSettingsRoot);

}  // namespace tv
