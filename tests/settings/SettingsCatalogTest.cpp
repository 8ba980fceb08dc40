// Every value of the settings catalogue read through the real registry of the
// test prefix: with its key missing, with a value of the wrong type and with
// a value set. A scratch root keeps the user's own settings and the tests of
// other programs out of the way.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "TvSettings.h"

namespace {

// Tests read and write under this root instead of the program's own registry path. SetUp and
// TearDown remove the whole tree below the current user.
const std::wstring kScratchRoot = L"Software\\Kestrune\\TonveraCatalogTest";

// One expected catalogue entry: its definition, the subkey (empty for the root itself), value
// name, type, and the DWORD a missing value stands for.
struct Expected {
  const tv::SettingDef* def;
  const wchar_t* key;  // subkey of the root
  const wchar_t* name;
  tv::SettingType type;
  DWORD whenMissing;
};

using tv::SettingType;
namespace s = tv::setting;

// The external names, spelled independently of the catalogue.
const Expected kTable[] = {
    {&s::TvxNoConvTo, L"", L"TvxNoConvTo", SettingType::Dword, 0},
    {&s::TvxNoEditTag, L"", L"TvxNoEditTag", SettingType::Dword, 0},
    {&s::TvxFolderBC, L"", L"TvxFolderBC", SettingType::Dword, 0},
    {&s::TvxNoInfoTips, L"", L"TvxNoInfoTips", SettingType::Dword, 0},
    {&s::TvxNoExplorerColumns, L"", L"TvxNoExplorerColumns", SettingType::Dword, 0},
    {&s::TvxExpColumnLoadTv, L"", L"TvxExpColumnLoadTv", SettingType::Dword, 0},
    {&s::TvxNoExpProp, L"", L"TvxNoExpProp", SettingType::Dword, 0},
    {&s::ColumnsAllowed, L"", L"ColumnsAllowed", SettingType::Text, 0},
    {&s::PopupMaxLen, L"", L"PopupMaxLen", SettingType::Dword, 60},
    {&s::PopupAllowed, L"", L"PopupAllowed", SettingType::Text, 0},
    {&s::PopupExclude, L"", L"PopupExclude", SettingType::Text, 0},
    {&s::NoInternetForTV, L"", L"NoInternetForTV", SettingType::Dword, 0},
    {&s::CDProxy, L"", L"CD-Proxy", SettingType::Dword, 0},
    {&s::CDCDDBProxyServer, L"", L"CD-CDDBProxyServer", SettingType::Text, 0},
    {&s::CDCDDBProxyPort, L"", L"CD-CDDBProxyPort", SettingType::Text, 0},
    {&s::CDCDDBProxyUser, L"", L"CD-CDDBProxyUser", SettingType::Text, 0},
    {&s::CDCDDBProxyPass, L"", L"CD-CDDBProxyPass", SettingType::Text, 0},
    {&s::TvxProfFreqConversion, L"", L"TvxProfFreqConversion", SettingType::Dword, 0},
    {&s::Debug, L"", L"Debug", SettingType::Dword, 0},
    {&s::InstalledDefault, L"", L"InstalledDefault", SettingType::Dword, 0},
    {&s::FileSelectorX, L"", L"Tvx-FileSelector-X", SettingType::Dword, 0},
    {&s::FileSelectorY, L"", L"Tvx-FileSelector-Y", SettingType::Dword, 0},
    {&s::FileSelectorW, L"", L"Tvx-FileSelector-W", SettingType::Dword, 0},
    {&s::FileSelectorH, L"", L"Tvx-FileSelector-H", SettingType::Dword, 0},
    {&s::FileSelectorDevider, L"", L"Tvx-FileSelector-Devider", SettingType::Dword, 0},
    {&s::FileSelectorExclusion, L"", L"Tvx-FileSelector-Exclusion", SettingType::Text, 0},
    {&s::TagX, L"", L"Tvx-Tag-X", SettingType::Dword, 0},
    {&s::TagY, L"", L"Tvx-Tag-Y", SettingType::Dword, 0},
    {&s::TagW, L"", L"Tvx-Tag-W", SettingType::Dword, 0},
    {&s::TagH, L"", L"Tvx-Tag-H", SettingType::Dword, 0},
    {&s::TagWasMax, L"", L"Tvx-Tag-WasMax", SettingType::Dword, 0},
    {&s::UpdateServer, L"", L"UpdateServer", SettingType::Text, 0},
    {&s::UnitsTime, L"Ref", L"UnitsTime", SettingType::Dword, 0},
    {&s::UnitsFileSize, L"Ref", L"UnitsFileSize", SettingType::Dword, 0},
    {&s::UnitsChannels, L"Ref", L"UnitsChannels", SettingType::Dword, 0},
    {&s::UnitsBitRate, L"Ref", L"UnitsBitRate", SettingType::Dword, 0},
    {&s::UnitsFreq, L"Ref", L"UnitsFreq", SettingType::Dword, 0},
    {&s::TvxNoCDDvdDatHelper, L"Ref", L"TvxNoCDDvdDatHelper", SettingType::Dword, 0},
    {&s::AlbumArtFolderJPG, L"CDRipper\\Profiles\\(default)", L"AlbumArtFolderJPG", SettingType::Dword, 0},
    {&s::Mp3TagDefault, L"Tagging", L"Mp3TagDefault", SettingType::Dword, 0},
    {&s::TunemillFormat, L"Tunemill", L"Format", SettingType::Text, 0},
    {&s::TunemillOutputInFolder, L"Tunemill", L"OutputInFolder", SettingType::Dword, 0},
    {&s::TunemillOutputFolder, L"Tunemill", L"OutputFolder", SettingType::Text, 0},
    {&s::TunemillIfExists, L"Tunemill", L"IfExists", SettingType::Dword, 0},
    {&s::TunemillEngines, L"Tunemill", L"Engines", SettingType::Dword, 0},
};

// An empty subkey gives the root itself; "Ref" gives the root followed by "\Ref".
std::wstring KeyPath(const Expected& e) {
  return *e.key ? kScratchRoot + L"\\" + e.key : kScratchRoot;
}

// Opens read-only under the current user and closes again at once; only success matters.
bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Stores raw bytes of any type, past the routines under test.
void SetRaw(const Expected& e, DWORD type, const void* data, DWORD size) {
  // Creates the key path when it is missing, so a value can be stored in any subkey of the table.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(e).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, e.name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

void SetText(const Expected& e, DWORD type, const std::wstring& text) {
  // The size covers the terminating zero: "7" takes (1 + 1) × 2 = 4 bytes.
  SetRaw(e, type, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}

class SettingsCatalogTest : public testing::Test {
 protected:
  // Clearing before and after keeps values from other tests or runs out of each test.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot.c_str()); }
};

TEST_F(SettingsCatalogTest, NamesEveryValueOnceWithItsKeyAndType) {
  // The count must match the table, so every catalogue entry is checked below.
  ASSERT_EQ(tv::kSettingCount, std::size(kTable));
  std::set<std::wstring> seen;
  for (size_t i = 0; i < std::size(kTable); ++i) {
    const Expected& e = kTable[i];
    SCOPED_TRACE(testing::Message() << "value " << i);
    // The catalogue's order must match the table row by row.
    EXPECT_EQ(tv::kAllSettings[i], e.def);
    EXPECT_EQ(std::wstring(e.def->key), e.key);
    EXPECT_EQ(std::wstring(e.def->name), e.name);
    EXPECT_EQ(e.def->type, e.type);
    EXPECT_EQ(e.def->dwordWhenMissing, e.whenMissing);
    // whenMissing must be set and its first element nonzero for every entry.
    EXPECT_TRUE(e.def->whenMissing && *e.def->whenMissing);
    // Each pair of subkey and name may appear once.
    EXPECT_TRUE(seen.insert(std::wstring(e.key) + L"\\" + e.name).second);
  }
  // The values whose missing text stands for a default text.
  for (const tv::SettingDef* def : tv::kAllSettings)
    EXPECT_EQ(def->textWhenMissing != nullptr, def == &s::PopupAllowed || def == &s::ColumnsAllowed ||
                                                  def == &s::UpdateServer) << def->name;
  // The default is a list of names separated by CR.
  EXPECT_EQ(std::wstring(s::PopupAllowed.textWhenMissing),
            L"Type\rSize\rLength\rChannels\rSample Rate\rSample Size\rBit Rate\rProtected");
  // Only the first 15 characters of this default are compared.
  EXPECT_EQ(std::wstring(s::ColumnsAllowed.textWhenMissing).substr(0, 15), L"Length\rBit Rate");
  EXPECT_EQ(std::wstring(s::UpdateServer.textWhenMissing), L"www.kestrune.com");
  // SettingLocation gives the program's real path, not the scratch root, with the subkey appended
  // when there is one.
  EXPECT_EQ(tv::SettingLocation(s::Debug).path, L"Software\\Kestrune\\Tonvera");
  EXPECT_EQ(tv::SettingLocation(s::UnitsFreq).path, L"Software\\Kestrune\\Tonvera\\Ref");
  // A setting built for an extension lives in the DecoderCache subkey.
  EXPECT_EQ(tv::SettingLocation(tv::DecoderCacheSetting(L".wav")).path, L"Software\\Kestrune\\Tonvera\\DecoderCache");
}

// What the test stores before reading: nothing, a value of the other type, REG_EXPAND_SZ text, or
// a value written through the routines under test.
enum class Stored { KeyMissing, WrongType, ExpandText, Set };

TEST_F(SettingsCatalogTest, ReadsEveryValueMissingWronglyTypedAndSet) {
  for (Stored stored : {Stored::KeyMissing, Stored::WrongType, Stored::ExpandText, Stored::Set}) {
    for (const Expected& e : kTable) {
      SCOPED_TRACE(testing::Message() << "value " << std::string(e.name, e.name + wcslen(e.name)) << " case "
                                      << int(stored));
      // Cleared before each entry, so a value from the previous entry or case cannot show through.
      RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot.c_str());
      const bool dword = e.type == SettingType::Dword;
      DWORD expectedDword = 0;
      std::wstring expectedText;
      bool expectedOk = false;
      switch (stored) {
        case Stored::KeyMissing:
          break;
        case Stored::WrongType:
          if (dword) {
            SetText(e, REG_SZ, L"1");  // a DWORD stored as text reads as 0
          } else {
            const DWORD one = 1;
            SetRaw(e, REG_DWORD, &one, sizeof(one));
          }
          break;
        case Stored::ExpandText:
          if (dword) {
            // A DWORD stored as REG_EXPAND_SZ reads as 0 and not ok, like the REG_SZ case.
            SetText(e, REG_EXPAND_SZ, L"7");
          } else {
            SetText(e, REG_EXPAND_SZ, L"%TEMP%\\x");  // read like REG_SZ, not expanded
            expectedText = L"%TEMP%\\x";
            expectedOk = true;
          }
          break;
        case Stored::Set:
          if (dword) {
            // Writes through the routine under test into the scratch root, not the program's own
            // path.
            ASSERT_TRUE(tv::WriteSetting(*e.def, 7, kScratchRoot));
            expectedDword = 7;
          } else {
            // The CR separators and the "[Empty]" text must come back unchanged.
            ASSERT_TRUE(tv::WriteSettingText(*e.def, L"a\r[Empty]\rb", kScratchRoot));
            expectedText = L"a\r[Empty]\rb";
          }
          expectedOk = true;
          break;
      }
      // Starts at the opposite of the expected value, so the read must set the flag in every case.
      bool ok = !expectedOk;
      if (dword) {
        EXPECT_EQ(tv::ReadSetting(*e.def, &ok, kScratchRoot), expectedDword);
        // A read of 0 falls back to the table default: PopupMaxLen gives 60 when missing, but a
        // stored 7 stays 7.
        EXPECT_EQ(tv::ReadSettingOrDefault(*e.def, kScratchRoot), expectedDword ? expectedDword : e.whenMissing);
      } else {
        EXPECT_EQ(tv::ReadSettingText(*e.def, &ok, kScratchRoot), expectedText);
      }
      EXPECT_EQ(ok, expectedOk);
      // A value of the wrong type still counts as existing; only the missing case reports false.
      EXPECT_EQ(tv::SettingExists(*e.def, kScratchRoot), stored != Stored::KeyMissing);
      // Any access creates the key path.
      EXPECT_TRUE(KeyExists(KeyPath(e)));
    }
  }
}

TEST_F(SettingsCatalogTest, WritesTheDocumentedTypesAndDeletes) {
  // A DWORD setting must be stored as REG_DWORD of 4 bytes and a text setting as REG_SZ, as the
  // queries below check.
  ASSERT_TRUE(tv::WriteSetting(s::TvxFolderBC, 1, kScratchRoot));
  ASSERT_TRUE(tv::WriteSettingText(s::PopupExclude, L"EXCLUDE_Tv", kScratchRoot));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kScratchRoot.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"TvxFolderBC", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(RegQueryValueExW(key, L"PopupExclude", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_SZ));
  EXPECT_EQ(size, DWORD((wcslen(L"EXCLUDE_Tv") + 1) * sizeof(wchar_t)));  // with its terminating zero
  RegCloseKey(key);
  EXPECT_TRUE(tv::DeleteSetting(s::TvxFolderBC, kScratchRoot));
  // After DeleteSetting the value no longer exists.
  EXPECT_FALSE(tv::SettingExists(s::TvxFolderBC, kScratchRoot));
}

TEST_F(SettingsCatalogTest, DeletingAKeyTreeLeavesItsParent) {
  // Writing this value creates the whole path down to "CDRipper\Profiles\(default)".
  ASSERT_TRUE(tv::WriteSetting(s::AlbumArtFolderJPG, 1, kScratchRoot));
  const std::wstring profiles = kScratchRoot + L"\\CDRipper\\Profiles";
  // Removes Profiles with everything below it and keeps its parent CDRipper.
  EXPECT_TRUE(tv::RegDeleteTree({HKEY_CURRENT_USER, profiles}));
  EXPECT_FALSE(KeyExists(profiles));
  EXPECT_TRUE(KeyExists(kScratchRoot + L"\\CDRipper"));
  // A parent that is missing is created on the way.
  RegDeleteTreeW(HKEY_CURRENT_USER, kScratchRoot.c_str());
  // With the root gone, the call still succeeds and leaves the parent path created.
  EXPECT_TRUE(tv::RegDeleteTree({HKEY_CURRENT_USER, profiles}));
  EXPECT_TRUE(KeyExists(kScratchRoot + L"\\CDRipper"));
}

}  // namespace
