// TvConfig.exe run as a real process with each option, in a private program
// folder with test decoders and a codec install list, against the real
// registry of the test prefix; the keys are read back afterwards.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CommonControls.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "ProgramPaths.h"
#include "Registration.h"
#include "TestKnobs.h"
#include "TvSettings.h"
#include "TvShellClassIds.h"

namespace {

const std::wstring kTvxShell = tv::kClsidTvxIShellText;
const std::wstring kTvShell = tv::kClsidTvpShellText;
const std::wstring kMissing = L"<missing>";
const std::wstring kInfoTipIid = L"\\ShellEx\\{00021500-0000-0000-C000-000000000046}";
const std::wstring kApproved = L"Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

// The extensions the folder offers: ".tvcfa" has a class of its own, the
// others none. The first decoder offers ".TVCFA", ".IGNORE" and ".tvcfb",
// the second ".tvcfa" again, "Folder" (no extension: refused) and ".tvcfc"; the codec list names ".tvcfs"
// (and ".tvcft" in an incomplete second group).
const wchar_t* const kFirstDecodes = L".TVCFA|Config test A;.IGNORE|hidden;.tvcfb|Config test B";
const wchar_t* const kSecondDecodes = L".tvcfa|Config test A again;Folder|not an extension;.tvcfc|Config test C";
const char kSmartInstall[] = ".tvcfs\r\nSmart codec\r\nsmart.zip\r\n.tvcft\r\nOther codec\r\n";
const wchar_t* const kOwnClass = L"TvcfgTestFile";

const std::vector<std::wstring> kTouchedKeys = {
    L".tvcfa", L".tvcfb", L".tvcfc", L".tvcfs", L".tvcft", L".IGNORE", kOwnClass, L"TVXConvert",
    L"SystemFileAssociations\\.tvcfa", L"SystemFileAssociations\\.tvcfb", L"SystemFileAssociations\\.tvcfc",
    L"SystemFileAssociations\\.tvcfs", L"SystemFileAssociations\\.tvcft", L"SystemFileAssociations\\.IGNORE",
    L"SystemFileAssociations\\.wav", L"SystemFileAssociations\\.bwf", L".wav", L".bwf",
    L"Folder\\shell\\Tonvera Batch Convert", L"AudioCD\\shell\\Rip with Tonvera"};

// Rows of the options tab whose switches the shell install turns into keys.
const wchar_t* const kConvertToRow = L"'Convert To' on Right Click Menu";
const wchar_t* const kFolderVerbRow = L"'Tonvera Batch Convert' Folder Right Click Menu";
const wchar_t* const kInfoTipsRow = L"Enable Pop-up Information Tips";
const wchar_t* const kPropertyPageRow = L"Property Sheet 'Audio Properties' Page";

// Every value the options tab stores on OK.
const tv::SettingDef* const kOptionsTabValues[] = {
    &tv::setting::TvxNoConvTo, &tv::setting::TvxNoEditTag, &tv::setting::TvxFolderBC, &tv::setting::TvxNoInfoTips,
    &tv::setting::TvxNoExplorerColumns, &tv::setting::TvxNoExpProp, &tv::setting::NoInternetForTV,
    &tv::setting::CDProxy, &tv::setting::CDCDDBProxyServer, &tv::setting::CDCDDBProxyPort,
    &tv::setting::CDCDDBProxyUser, &tv::setting::CDCDDBProxyPass, &tv::setting::TvxProfFreqConversion,
    &tv::setting::Debug, &tv::setting::UnitsTime, &tv::setting::UnitsFileSize, &tv::setting::UnitsChannels,
    &tv::setting::UnitsBitRate, &tv::setting::UnitsFreq, &tv::setting::TvxNoCDDvdDatHelper};

// Toggles the named rows of the dialog's options tab (in another process) by
// keys, as a user would, and ends the dialog with `command`.
void ToggleRowsAndEnd(HWND dialog, const std::vector<const wchar_t*>& rows, int command) {
  const HWND list = tvtest::FindListBoxWith(dialog, kConvertToRow);
  for (const wchar_t* name : rows) {
    const int row = tvtest::ListBoxFind(list, name);
    EXPECT_TRUE(tvtest::SelectValueListRowByKeys(list, row)) << std::string(name, name + wcslen(name));
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
  }
  SendMessageW(dialog, WM_COMMAND, command, 0);
}

void SetClass(const std::wstring& extension, const std::wstring& cls) {
  ASSERT_TRUE(tv::RegWriteString({HKEY_CLASSES_ROOT, extension}, L"", cls));
}

std::wstring MachineValue(const std::wstring& path, const std::wstring& name) {
  wchar_t buffer[512] = {};
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return kMissing;
  return buffer;
}

std::wstring ContextMenu(const std::wstring& classKey) {
  return tvtest::ClassesValue(classKey + L"\\shellex\\ContextMenuHandlers\\TvxShell");
}
std::wstring PropertySheet(const std::wstring& classKey) {
  return tvtest::ClassesValue(classKey + L"\\shellex\\PropertySheetHandlers\\TvxPropDetails");
}
std::wstring InfoTip(const std::wstring& key) { return tvtest::ClassesValue(key + kInfoTipIid); }

class ConfigProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    tvtest::ClearKnobs();
    tvtest::RemoveClassesKeys(kTouchedKeys);
    for (const tv::SettingDef* def : {&tv::setting::TvxNoConvTo, &tv::setting::TvxNoInfoTips,
                                      &tv::setting::TvxNoExpProp, &tv::setting::TvxFolderBC})
      tv::DeleteSetting(*def);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kApproved.c_str(), kTvxShell.c_str());
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kDecodes, kFirstDecodes);
    tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDecodes, kSecondDecodes);
    ASSERT_TRUE(folder_.AddFromBin(L"TvConfig.exe", L"TvConfig.exe"));
    ASSERT_TRUE(folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll"));
    ASSERT_TRUE(folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec2.dll"));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_.File(L"TvxSmartInstall.txt"), std::string(kSmartInstall)));
    SetClass(L".tvcfa", kOwnClass);
  }
  void TearDown() override {
    tvtest::RemoveClassesKeys(kTouchedKeys);
    for (const tv::SettingDef* def : {&tv::setting::TvxNoConvTo, &tv::setting::TvxNoInfoTips,
                                      &tv::setting::TvxNoExpProp, &tv::setting::TvxFolderBC})
      tv::DeleteSetting(*def);
    tvtest::ClearKnobs();
  }

  // The runs without an option and with "-tvinstall" show the configuration
  // dialog first: `inDialog` acts on it once its options tab is filled (by
  // default it presses OK, which saves the rows), then the shell install follows.
  tvtest::ChildResult RunConfig(const std::wstring& arguments, const std::function<void(HWND)>& inDialog = nullptr) {
    tvtest::ChildOptions options;
    options.program = folder_.File(L"TvConfig.exe");
    options.arguments = arguments;
    options.whileRunning = [&inDialog] {
      HWND dialog = FindWindowW(L"#32770", L"Tonvera Configuration");
      if (!dialog) return false;
      // Waited for here, not by returning: the runner would take the shown
      // dialog for a message box (of the same class) and close it.
      for (int i = 0; i < 1500 && !(IsWindowVisible(dialog) && tvtest::FindListBoxWith(dialog, kConvertToRow)); ++i)
        Sleep(20);
      if (inDialog)
        inDialog(dialog);
      else
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
      // Gone before the runner looks for message boxes (of the same class).
      for (int i = 0; i < 250 && IsWindow(dialog); ++i) Sleep(20);
      return true;
    };
    const tvtest::ChildResult result = tvtest::RunChild(options);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.boxes.empty()) << "a message box: " << std::string(result.boxes[0].begin(), result.boxes[0].end());
    return result;
  }

  tvtest::ProgramFolder folder_{L"tvconfig test"};
};

TEST_F(ConfigProcessTest, CodecInstallWritesEveryHandlerForEveryListedExtension) {
  RunConfig(L"-codecinstall");
  EXPECT_EQ(MachineValue(kApproved, kTvxShell), L"Tonvera Tunemill");

  // An extension with a class of its own: the handlers under the class and
  // under its system association; the info tip under the extension and the class.
  EXPECT_EQ(tvtest::ClassesValue(L".tvcfa"), kOwnClass);
  for (const std::wstring& key : {std::wstring(kOwnClass), std::wstring(L"SystemFileAssociations\\.tvcfa")}) {
    EXPECT_EQ(ContextMenu(key), kTvxShell) << std::string(key.begin(), key.end());
    EXPECT_EQ(PropertySheet(key), kTvxShell) << std::string(key.begin(), key.end());
  }
  EXPECT_EQ(InfoTip(L".tvcfa"), kTvShell);
  EXPECT_EQ(InfoTip(kOwnClass), kTvShell);

  // Extensions without a class get "TVXConvert", and the handlers go there.
  for (const wchar_t* extension : {L".tvcfb", L".tvcfc", L".tvcfs"}) {
    SCOPED_TRACE(testing::Message() << std::string(extension, extension + wcslen(extension)));
    EXPECT_EQ(tvtest::ClassesValue(extension), L"TVXConvert");
    EXPECT_EQ(InfoTip(extension), kTvShell);
    EXPECT_EQ(ContextMenu(L"SystemFileAssociations\\" + std::wstring(extension)), kTvxShell);
    EXPECT_EQ(PropertySheet(L"SystemFileAssociations\\" + std::wstring(extension)), kTvxShell);
  }
  EXPECT_EQ(ContextMenu(L"TVXConvert"), kTvxShell);
  EXPECT_EQ(PropertySheet(L"TVXConvert"), kTvxShell);
  EXPECT_EQ(InfoTip(L"TVXConvert"), kTvShell);

  // Not listed: the incomplete group of the codec list and the ignored item.
  EXPECT_FALSE(tvtest::ClassesKeyExists(L".tvcft"));
  EXPECT_FALSE(tvtest::ClassesKeyExists(L".IGNORE"));
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"SystemFileAssociations\\.IGNORE"));
  EXPECT_NE(tvtest::ClassesValue(L"Folder"), L"TVXConvert");
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"Folder\\shellex\\ContextMenuHandlers\\TvxShell"));
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"SystemFileAssociations\\Folder"));

  // No folder verb without its switch; the audio CD verb always on install.
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"Folder\\shell\\Tonvera Batch Convert"));
  EXPECT_EQ(tvtest::ClassesValue(L"AudioCD\\shell\\Rip with Tonvera\\command"),
            L"\"" + folder_.Path() + L"Discpull.exe\" %1");
}

TEST_F(ConfigProcessTest, NoConvertToRemovesBothContextMenuHandlersButKeepsTheHandlersKey) {
  RunConfig(L"-codecinstall");
  ASSERT_EQ(ContextMenu(kOwnClass), kTvxShell);
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoConvTo, 1));
  RunConfig(L"-codecinstall");
  for (const std::wstring& key : {std::wstring(kOwnClass), std::wstring(L"SystemFileAssociations\\.tvcfa"),
                                 std::wstring(L"TVXConvert"), std::wstring(L"SystemFileAssociations\\.tvcfs")}) {
    SCOPED_TRACE(std::string(key.begin(), key.end()));
    EXPECT_FALSE(tvtest::ClassesKeyExists(key + L"\\shellex\\ContextMenuHandlers\\TvxShell"));
    EXPECT_TRUE(tvtest::ClassesKeyExists(key + L"\\shellex\\ContextMenuHandlers"));
    EXPECT_EQ(PropertySheet(key), kTvxShell);  // the other handlers stay
  }
  EXPECT_EQ(InfoTip(L".tvcfa"), kTvShell);
}

TEST_F(ConfigProcessTest, SwitchesRemoveThePropertySheetAndBlankTheInfoTip) {
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoExpProp, 1));
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoInfoTips, 1));
  RunConfig(L"-codecinstall");
  EXPECT_FALSE(tvtest::ClassesKeyExists(std::wstring(kOwnClass) + L"\\shellex\\PropertySheetHandlers\\TvxPropDetails"));
  EXPECT_TRUE(tvtest::ClassesKeyExists(std::wstring(kOwnClass) + L"\\shellex\\PropertySheetHandlers"));
  // Disabled info tips leave the key with an empty default value.
  EXPECT_EQ(InfoTip(L".tvcfa"), L"");
  EXPECT_EQ(InfoTip(kOwnClass), L"");
  EXPECT_EQ(ContextMenu(kOwnClass), kTvxShell);
}

TEST_F(ConfigProcessTest, FolderVerbStartsTheBatchConverterAndGoesWithItsSwitch) {
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxFolderBC, 1));
  RunConfig(L"-codecinstall");
  EXPECT_EQ(tvtest::ClassesValue(L"Folder\\shell\\Tonvera Batch Convert\\command"),
            L"\"" + folder_.Path() + L"TVXFileSelector.exe\" %1");
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxFolderBC, 0));
  RunConfig(L"-codecinstall");
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"Folder\\shell\\Tonvera Batch Convert"));
  EXPECT_TRUE(tvtest::ClassesKeyExists(L"Folder\\shell"));
}

TEST_F(ConfigProcessTest, AnotherProgramsInfoTipSurvivesDisablingAndComesBackOnUninstall) {
  const std::wstring foreign = L"{0A1B2C3D-0000-4000-8000-00000000F00D}";
  ASSERT_TRUE(tv::RegWriteString({HKEY_CLASSES_ROOT, L".tvcfc" + kInfoTipIid}, L"", foreign));
  ASSERT_TRUE(tv::RegWriteString({HKEY_CLASSES_ROOT, std::wstring(kOwnClass) + kInfoTipIid}, L"", foreign));

  RunConfig(L"-codecinstall");
  EXPECT_EQ(InfoTip(L".tvcfc"), kTvShell);
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoInfoTips, 1));
  RunConfig(L"-codecinstall");
  EXPECT_EQ(InfoTip(L".tvcfc"), foreign);
  EXPECT_EQ(InfoTip(kOwnClass), foreign);
  EXPECT_EQ(InfoTip(L".tvcfb"), L"");  // ours only: blanked

  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoInfoTips, 0));
  RunConfig(L"-codecinstall");
  EXPECT_EQ(InfoTip(L".tvcfc"), kTvShell);
  EXPECT_EQ(InfoTip(kOwnClass), kTvShell);
  RunConfig(L"-tvuninstall");
  EXPECT_EQ(InfoTip(L".tvcfc"), foreign);
  EXPECT_EQ(InfoTip(kOwnClass), foreign);
  EXPECT_EQ(tvtest::ClassesValue(L".tvcfc" + kInfoTipIid, L"TonveraReplacedInfoTip"), kMissing);
}

TEST_F(ConfigProcessTest, UninstallWinsOverCodecInstallRemovesTheApprovalAndCreatesNoClass) {
  ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxFolderBC, 1));
  RunConfig(L"-codecinstall");
  ASSERT_EQ(MachineValue(kApproved, kTvxShell), L"Tonvera Tunemill");
  // ".tvcfb" loses the class it was given, and ".tvcfs" never had one: uninstall must not give them any.
  tvtest::RemoveClassesKeys({L".tvcfb", L".tvcfs"});

  RunConfig(L"-codecinstall -tvuninstall");
  EXPECT_EQ(MachineValue(kApproved, kTvxShell), kMissing);
  EXPECT_EQ(tvtest::ClassesValue(L".tvcfb"), kMissing);
  EXPECT_EQ(tvtest::ClassesValue(L".tvcfs"), kMissing);
  for (const std::wstring& key : {std::wstring(kOwnClass), std::wstring(L"SystemFileAssociations\\.tvcfa"),
                                 std::wstring(L"TVXConvert"), std::wstring(L"SystemFileAssociations\\.tvcfb")}) {
    SCOPED_TRACE(std::string(key.begin(), key.end()));
    EXPECT_FALSE(tvtest::ClassesKeyExists(key + L"\\shellex\\ContextMenuHandlers\\TvxShell"));
    EXPECT_FALSE(tvtest::ClassesKeyExists(key + L"\\shellex\\PropertySheetHandlers\\TvxPropDetails"));
  }
  EXPECT_EQ(InfoTip(L".tvcfa"), L"");
  EXPECT_EQ(InfoTip(kOwnClass), L"");
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"Folder\\shell\\Tonvera Batch Convert"));
  EXPECT_FALSE(tvtest::ClassesKeyExists(L"AudioCD\\shell\\Rip with Tonvera"));
  EXPECT_TRUE(tvtest::ClassesKeyExists(L"AudioCD\\shell"));
}

TEST_F(ConfigProcessTest, RunWithoutOptionsInstallsTheShellIntegration) {
  RunConfig(L"");
  EXPECT_EQ(ContextMenu(kOwnClass), kTvxShell);
  EXPECT_EQ(tvtest::ClassesValue(L".tvcfb"), L"TVXConvert");
}

TEST_F(ConfigProcessTest, TvInstallWaitsThenWritesTheFirstInstallDefaultsOnce) {
  for (const tv::SettingDef* def :
       {&tv::setting::InstalledDefault, &tv::setting::AlbumArtFolderJPG, &tv::setting::Mp3TagDefault})
    tv::DeleteSetting(*def);
  const tvtest::ChildResult first = RunConfig(L"-tvinstall");
  EXPECT_GE(first.elapsedMs, 4900u);  // the pause that lets an installer finish first
  EXPECT_EQ(tv::ReadSetting(tv::setting::InstalledDefault), 1u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::AlbumArtFolderJPG), 1u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::Mp3TagDefault), 3u);
  EXPECT_EQ(ContextMenu(kOwnClass), kTvxShell);

  // Once written, the defaults are not written again.
  ASSERT_TRUE(tv::WriteSetting(tv::setting::Mp3TagDefault, 5));
  RunConfig(L"-tvinstall");
  EXPECT_EQ(tv::ReadSetting(tv::setting::Mp3TagDefault), 5u);
}

// Wine's own association lookup finds our info tip handler for a ".wav"
// file, the handler lists sit under its class, and the class ids resolve to
// the registered libraries (TvxShell.dll once it is built).
TEST_F(ConfigProcessTest, TheShellFindsOurHandlersForAWaveFile) {
  ASSERT_TRUE(folder_.AddDecoder(L"decoder\\WAVE.dll"));
  ASSERT_EQ(tvtest::RunRegsvr32(tvtest::BinPath(L"TvShell.dll"), false), 0);
  ASSERT_EQ(tvtest::RunRegsvr32(tvtest::BinPath(L"TvxShell.dll"), false), 0);
  RunConfig(L"-codecinstall");

  auto shellExtension = [](const wchar_t* which) {
    wchar_t text[256] = {};
    DWORD size = 256;
    if (FAILED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_SHELLEXTENSION, L".wav", which, text, &size)))
      return std::wstring(L"<not found>");
    return std::wstring(text);
  };
  auto serverOf = [](const std::wstring& clsid) {
    return tvtest::FileNameOf(tvtest::ClassesValue(L"CLSID\\" + clsid + L"\\InprocServer32"));
  };
  const std::wstring infoTip = shellExtension(L"{00021500-0000-0000-C000-000000000046}");
  EXPECT_EQ(infoTip, kTvShell);
  EXPECT_EQ(serverOf(infoTip), L"TvShell.dll");
  // Wine's resolver answers only ShellEx\{interface} lookups; the handler
  // lists sit under the extension's class, as the shell reads them.
  const std::wstring cls = tvtest::ClassesValue(L".wav");
  const std::wstring contextMenu = ContextMenu(cls);
  const std::wstring propertySheet = PropertySheet(cls);
  EXPECT_EQ(ContextMenu(L"SystemFileAssociations\\.wav"), kTvxShell);
  EXPECT_EQ(contextMenu, kTvxShell);
  EXPECT_EQ(propertySheet, kTvxShell);
  EXPECT_EQ(serverOf(contextMenu), L"TvxShell.dll");
  EXPECT_EQ(serverOf(propertySheet), L"TvxShell.dll");
  tvtest::RunRegsvr32(tvtest::BinPath(L"TvxShell.dll"), true);
  tvtest::RunRegsvr32(tvtest::BinPath(L"TvShell.dll"), true);
}

// The options tab's switches reach the shell install that runs after the
// dialog: OK stores them first; Cancel stores nothing, so the install keeps
// to the stored ones.
TEST_F(ConfigProcessTest, TheDialogsSwitchesReachTheShellInstallAfterOkButNotAfterCancel) {
  for (const tv::SettingDef* def : kOptionsTabValues) tv::DeleteSetting(*def);
  const std::vector<const wchar_t*> rows = {kConvertToRow, kFolderVerbRow, kInfoTipsRow, kPropertyPageRow};
  const std::wstring contextMenu = std::wstring(kOwnClass) + L"\\shellex\\ContextMenuHandlers";
  const std::wstring propertySheet = std::wstring(kOwnClass) + L"\\shellex\\PropertySheetHandlers";
  auto expectDefaults = [&] {
    EXPECT_EQ(ContextMenu(kOwnClass), kTvxShell);
    EXPECT_EQ(ContextMenu(L"SystemFileAssociations\\.tvcfb"), kTvxShell);
    EXPECT_EQ(PropertySheet(kOwnClass), kTvxShell);
    EXPECT_EQ(InfoTip(L".tvcfa"), kTvShell);
    EXPECT_EQ(InfoTip(kOwnClass), kTvShell);
    EXPECT_FALSE(tvtest::ClassesKeyExists(L"Folder\\shell\\Tonvera Batch Convert"));
  };

  RunConfig(L"", [&](HWND dialog) { ToggleRowsAndEnd(dialog, rows, IDCANCEL); });
  EXPECT_FALSE(tv::SettingExists(tv::setting::TvxNoConvTo));
  EXPECT_FALSE(tv::SettingExists(tv::setting::TvxFolderBC));
  {
    SCOPED_TRACE("after Cancel");
    expectDefaults();
  }

  RunConfig(L"", [&](HWND dialog) { ToggleRowsAndEnd(dialog, rows, IDOK); });
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxNoConvTo), 1u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxFolderBC), 1u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxNoInfoTips), 1u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxNoExpProp), 1u);
  for (const std::wstring& key : {std::wstring(kOwnClass), std::wstring(L"SystemFileAssociations\\.tvcfa"),
                                 std::wstring(L"TVXConvert"), std::wstring(L"SystemFileAssociations\\.tvcfb")}) {
    SCOPED_TRACE(std::string(key.begin(), key.end()));
    EXPECT_FALSE(tvtest::ClassesKeyExists(key + L"\\shellex\\ContextMenuHandlers\\TvxShell"));
    EXPECT_FALSE(tvtest::ClassesKeyExists(key + L"\\shellex\\PropertySheetHandlers\\TvxPropDetails"));
  }
  EXPECT_TRUE(tvtest::ClassesKeyExists(contextMenu));
  EXPECT_TRUE(tvtest::ClassesKeyExists(propertySheet));
  EXPECT_EQ(InfoTip(L".tvcfa"), L"");
  EXPECT_EQ(InfoTip(kOwnClass), L"");
  EXPECT_EQ(tvtest::ClassesValue(L"Folder\\shell\\Tonvera Batch Convert\\command"),
            L"\"" + folder_.Path() + L"TVXFileSelector.exe\" %1");

  // The same rows toggled back: the handlers return and the folder verb goes.
  RunConfig(L"", [&](HWND dialog) { ToggleRowsAndEnd(dialog, rows, IDOK); });
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxNoConvTo), 0u);
  EXPECT_EQ(tv::ReadSetting(tv::setting::TvxFolderBC), 0u);
  {
    SCOPED_TRACE("after OK with the rows back");
    expectDefaults();
  }
  for (const tv::SettingDef* def : kOptionsTabValues) tv::DeleteSetting(*def);
}

}  // namespace
