// The one table of per-user settings: every value any program reads or writes
// under "Software\Kestrune\Tonvera", with its key, name, type and what a
// missing value stands for. Readers and writers name a value only through
// its entry here (TvSettings.h reads and writes them). No platform calls.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tv {

// Subkeys of the settings root (tv::kSettingsRoot, "Software\Kestrune\Tonvera"
// under HKEY_CURRENT_USER; TvRegistry.h holds it with the registry routines).
constexpr const wchar_t* kSettingsKeyRef = L"Ref";
constexpr const wchar_t* kSettingsKeyDecoderCache = L"DecoderCache";
constexpr const wchar_t* kSettingsKeyRipperProfile = L"CDRipper\\Profiles\\(default)";
constexpr const wchar_t* kSettingsKeyTagging = L"Tagging";
constexpr const wchar_t* kSettingsKeyTunemill = L"Tunemill";

enum class SettingType { Dword, Text };

struct SettingDef {
  const wchar_t* key;   // subkey of the settings root; "" is the root itself
  const wchar_t* name;  // value name
  SettingType type;
  // What a missing value (a failed read, a wrong type, and for most values
  // also 0 or "") stands for: the number a DWORD reader uses instead, and in
  // words for every value.
  uint32_t dwordWhenMissing;
  const wchar_t* whenMissing;
  // The text a reader uses for a missing or empty text value (null: "").
  const wchar_t* textWhenMissing = nullptr;
};

namespace setting {

constexpr SettingType kDword = SettingType::Dword;
constexpr SettingType kText = SettingType::Text;

// Directly under the settings root.
constexpr SettingDef TvxNoConvTo{L"", L"TvxNoConvTo", kDword, 0, L"the \"Convert To\" context-menu handler is registered"};
constexpr SettingDef TvxNoEditTag{L"", L"TvxNoEditTag", kDword, 0, L"\"Edit ID-Tag\" is on the context menu"};
constexpr SettingDef TvxFolderBC{L"", L"TvxFolderBC", kDword, 0, L"no folder verb"};
constexpr SettingDef TvxNoInfoTips{L"", L"TvxNoInfoTips", kDword, 0, L"the info-tip handler is registered"};
constexpr SettingDef TvxNoExplorerColumns{L"", L"TvxNoExplorerColumns", kDword, 0, L"Explorer columns are served"};
constexpr SettingDef TvxExpColumnLoadTv{L"", L"TvxExpColumnLoadTv", kDword, 0, L"column data comes from TipfetchInfo"};
constexpr SettingDef TvxNoExpProp{L"", L"TvxNoExpProp", kDword, 0, L"the property-sheet handler is registered"};
constexpr SettingDef ColumnsAllowed{L"", L"ColumnsAllowed", kText, 0, L"the column handler's default set",
                                    L"Length\rBit Rate\rAudio Quality\rRating\rArtist\rTitle\rAlbum\rTrack Number\rGenre\r"
                                    L"Year\rComment\rAlbum - Track Number\rArtist - Album - Track Number\rChannels\r"
                                    L"Sample Rate\rSample Size\rOriginal Size\rContains\rProtected"};
constexpr SettingDef PopupMaxLen{L"", L"PopupMaxLen", kDword, 60, L"60 characters"};
constexpr SettingDef PopupAllowed{L"", L"PopupAllowed", kText, 0, L"the pop-up builder's default item list",
                                  L"Type\rSize\rLength\rChannels\rSample Rate\rSample Size\rBit Rate\rProtected"};
constexpr SettingDef PopupExclude{L"", L"PopupExclude", kText, 0, L"nothing excluded"};
constexpr SettingDef NoInternetForTV{L"", L"NoInternetForTV", kDword, 0, L"internet access allowed"};
constexpr SettingDef CDProxy{L"", L"CD-Proxy", kDword, 0, L"no proxy"};
constexpr SettingDef CDCDDBProxyServer{L"", L"CD-CDDBProxyServer", kText, 0, L"empty"};
constexpr SettingDef CDCDDBProxyPort{L"", L"CD-CDDBProxyPort", kText, 0, L"empty"};
constexpr SettingDef CDCDDBProxyUser{L"", L"CD-CDDBProxyUser", kText, 0, L"empty"};
constexpr SettingDef CDCDDBProxyPass{L"", L"CD-CDDBProxyPass", kText, 0, L"empty"};
constexpr SettingDef TvxProfFreqConversion{L"", L"TvxProfFreqConversion", kDword, 0, L"off"};
constexpr SettingDef Debug{L"", L"Debug", kDword, 0, L"no trace"};
constexpr SettingDef InstalledDefault{L"", L"InstalledDefault", kDword, 0, L"first-install defaults not yet applied"};
constexpr SettingDef FileSelectorX{L"", L"Tvx-FileSelector-X", kDword, 0, L"window opens maximised"};
constexpr SettingDef FileSelectorY{L"", L"Tvx-FileSelector-Y", kDword, 0, L"window opens maximised"};
constexpr SettingDef FileSelectorW{L"", L"Tvx-FileSelector-W", kDword, 0, L"window opens maximised"};
constexpr SettingDef FileSelectorH{L"", L"Tvx-FileSelector-H", kDword, 0, L"window opens maximised"};
constexpr SettingDef FileSelectorDevider{L"", L"Tvx-FileSelector-Devider", kDword, 0, L"a third of the desktop width"};
constexpr SettingDef FileSelectorExclusion{L"", L"Tvx-FileSelector-Exclusion", kText, 0, L"no audio type excluded"};
constexpr SettingDef TagX{L"", L"Tvx-Tag-X", kDword, 0, L"default placement"};
constexpr SettingDef TagY{L"", L"Tvx-Tag-Y", kDword, 0, L"default placement"};
constexpr SettingDef TagW{L"", L"Tvx-Tag-W", kDword, 0, L"default placement"};
constexpr SettingDef TagH{L"", L"Tvx-Tag-H", kDword, 0, L"default placement"};
constexpr SettingDef TagWasMax{L"", L"Tvx-Tag-WasMax", kDword, 0, L"default placement"};
// The update check's server: a host name or dotted IPv4 address, optionally
// followed by ":" and a port (80 without one); tests point it at 127.0.0.1.
constexpr SettingDef UpdateServer{L"", L"UpdateServer", kText, 0, L"the maker's update server", L"www.kestrune.com"};

// Display units under "Ref".
constexpr SettingDef UnitsTime{kSettingsKeyRef, L"UnitsTime", kDword, 0, L"automatic"};
constexpr SettingDef UnitsFileSize{kSettingsKeyRef, L"UnitsFileSize", kDword, 0, L"automatic"};
constexpr SettingDef UnitsChannels{kSettingsKeyRef, L"UnitsChannels", kDword, 0, L"number and description"};
constexpr SettingDef UnitsBitRate{kSettingsKeyRef, L"UnitsBitRate", kDword, 0, L"kbps with description"};
constexpr SettingDef UnitsFreq{kSettingsKeyRef, L"UnitsFreq", kDword, 0, L"KHz with one decimal"};
constexpr SettingDef TvxNoCDDvdDatHelper{kSettingsKeyRef, L"TvxNoCDDvdDatHelper", kDword, 0,
                                         L"the [CD / DVD / DAT] notes are appended"};

// First-install defaults for programs outside the suite (missing: not yet written).
constexpr SettingDef AlbumArtFolderJPG{kSettingsKeyRipperProfile, L"AlbumArtFolderJPG", kDword, 0, L"not yet written"};
constexpr SettingDef Mp3TagDefault{kSettingsKeyTagging, L"Mp3TagDefault", kDword, 0, L"not yet written"};

// The reference front end's remembered choices, under "Tunemill".
constexpr SettingDef TunemillFormat{kSettingsKeyTunemill, L"Format", kText, 0, L"the first encoder present"};
constexpr SettingDef TunemillOutputInFolder{kSettingsKeyTunemill, L"OutputInFolder", kDword, 0,
                                            L"each file beside its source (1: in OutputFolder)"};
constexpr SettingDef TunemillOutputFolder{kSettingsKeyTunemill, L"OutputFolder", kText, 0, L"no folder chosen"};
constexpr SettingDef TunemillIfExists{kSettingsKeyTunemill, L"IfExists", kDword, 0,
                                      L"a new name for the new file (1: skip it, 2: replace the old one)"};
constexpr SettingDef TunemillEngines{kSettingsKeyTunemill, L"Engines", kDword, 0, L"as many engines as processors"};

}  // namespace setting

// "DecoderCache" holds one REG_SZ per extension (the value name is the
// extension, with its dot); a missing value means no cached decoder.
inline SettingDef DecoderCacheSetting(const wchar_t* extension) {
  return SettingDef{kSettingsKeyDecoderCache, extension, SettingType::Text, 0, L"no cached decoder"};
}

// Every fixed value above, in table order.
constexpr const SettingDef* kAllSettings[] = {
    &setting::TvxNoConvTo, &setting::TvxNoEditTag, &setting::TvxFolderBC, &setting::TvxNoInfoTips,
    &setting::TvxNoExplorerColumns, &setting::TvxExpColumnLoadTv, &setting::TvxNoExpProp, &setting::ColumnsAllowed,
    &setting::PopupMaxLen, &setting::PopupAllowed, &setting::PopupExclude, &setting::NoInternetForTV,
    &setting::CDProxy, &setting::CDCDDBProxyServer, &setting::CDCDDBProxyPort, &setting::CDCDDBProxyUser,
    &setting::CDCDDBProxyPass, &setting::TvxProfFreqConversion, &setting::Debug, &setting::InstalledDefault,
    &setting::FileSelectorX, &setting::FileSelectorY, &setting::FileSelectorW, &setting::FileSelectorH,
    &setting::FileSelectorDevider, &setting::FileSelectorExclusion, &setting::TagX, &setting::TagY,
    &setting::TagW, &setting::TagH, &setting::TagWasMax, &setting::UpdateServer, &setting::UnitsTime, &setting::UnitsFileSize,
    &setting::UnitsChannels, &setting::UnitsBitRate, &setting::UnitsFreq, &setting::TvxNoCDDvdDatHelper,
    &setting::AlbumArtFolderJPG, &setting::Mp3TagDefault, &setting::TunemillFormat,
    &setting::TunemillOutputInFolder, &setting::TunemillOutputFolder, &setting::TunemillIfExists,
    &setting::TunemillEngines};
constexpr size_t kSettingCount = sizeof(kAllSettings) / sizeof(kAllSettings[0]);

// A stored DWORD as its reader uses it: 0 stands for the value's default.
constexpr uint32_t DwordOrDefault(const SettingDef& def, uint32_t stored) {
  return stored != 0 ? stored : def.dwordWhenMissing;
}

}  // namespace tv
