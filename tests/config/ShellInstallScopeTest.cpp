// The shell install run for the current user only (what a run without
// administrator rights falls back to): the approval and every class key go
// under HKEY_CURRENT_USER, nothing to the machine's classes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "Registration.h"
#include "TempFolder.h"
#include "TvSettings.h"
#include "TvShellClassIds.h"
#include "TvShellInstall.h"
#include "TvShellKeys.h"

namespace {

// Relative path of the classes key with a trailing backslash, so a key name can be appended
// directly; UserValue pairs it with HKEY_CURRENT_USER, and the info tip test also pairs it with
// HKEY_LOCAL_MACHINE to reach the machine's classes.
const std::wstring kUserClasses = L"Software\\Classes\\";
// Approval list, read here only under HKEY_CURRENT_USER; each approved handler is a value named by
// its class id.
const std::wstring kApproved = L"Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

// Reads a REG_SZ value under HKEY_CURRENT_USER, or the key's default value when name is null; any
// failure (no key, no value, another type, too long) gives the "<missing>" marker the tests
// compare against.
std::wstring UserValue(const std::wstring& path, const wchar_t* name = nullptr) {
  wchar_t buffer[512] = {};
  // The size is in bytes and leaves the last zero-initialised character out of reach, so the
  // result stays terminated; a longer value fails the call and reads as "<missing>".
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

// Replaces ReportNoAdminRights with a counter, so a test can check how often a run would report
// missing administrator rights.
class clQuietInstaller : public tv::clShellInstaller {
 public:
  using tv::clShellInstaller::clShellInstaller;
  void ReportNoAdminRights() override { ++reports; }
  // Counts across every run of one installer; the rights test expects the count to double after
  // its uninstall.
  int reports = 0;
};

// Clean runs before and after each test, so keys left by an aborted run cannot satisfy or break
// the checks, and no test leaves keys in the user's registry.
class ShellInstallScopeTest : public testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    // Every key the per-user install writes under the user's classes; return codes are ignored, so
    // cleaning keys that are not there is harmless.
    for (const wchar_t* key : {L".tvcfp", L"TVXConvert", L"SystemFileAssociations\\.tvcfp", L"AudioCD\\shell\\Rip with Tonvera"}) {
      RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + key).c_str());
      RegDeleteKeyW(HKEY_CURRENT_USER, (kUserClasses + key).c_str());
    }
    // Also clears the keys ClassesKeyExists looks at, so the EXPECT_FALSE checks see only what the
    // run under test wrote.
    tvtest::RemoveClassesKeys({L".tvcfp", L"SystemFileAssociations\\.tvcfp"});
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kApproved.c_str(), tv::kClsidTvxIShellText);
    // Resets the settings a test may write, such as TvxNoInfoTips in the info tip test, so none
    // carries into the next test or case.
    for (const tv::SettingDef* def : {&tv::setting::TvxNoConvTo, &tv::setting::TvxNoInfoTips,
                                      &tv::setting::TvxNoExpProp, &tv::setting::TvxFolderBC})
      tv::DeleteSetting(*def);
  }
};

// One installer does an install and then an uninstall with the same extension list and scope, so
// each removal check follows a confirmed write.
TEST_F(ShellInstallScopeTest, PerUserRunWritesOnlyTheUsersKeys) {
  clQuietInstaller installer(L"C:\\Tonvera");
  installer.RunFor(tv::ShellInstallMode::Install, {L".tvcfp"}, tv::ClassesScope::PerUser);
  // A per-user run has nothing to report about administrator rights.
  EXPECT_EQ(installer.reports, 0);
  EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), L"Tonvera Tunemill");
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp"), L"TVXConvert");
  // The context menu handler goes under the ProgID that the extension's default value names, not
  // under the extension itself.
  EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), tv::kClsidTvxIShellText);
  EXPECT_EQ(UserValue(kUserClasses + L"SystemFileAssociations\\.tvcfp\\shellex\\PropertySheetHandlers\\TvxPropDetails"),
            tv::kClsidTvxIShellText);
  // The key the info tip test calls tipKey gets the other class id, kClsidTvpShellText, not the
  // one used for the other handlers.
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}"), tv::kClsidTvpShellText);
  // The folder given to the constructor becomes the quoted program path in the command, followed
  // by %1.
  EXPECT_EQ(UserValue(kUserClasses + L"AudioCD\\shell\\Rip with Tonvera\\command"), L"\"C:\\Tonvera\\Discpull.exe\" %1");
  EXPECT_FALSE(tvtest::ClassesKeyExists(L".tvcfp"));

  // Uninstall takes the same extension list and scope as the install it undoes.
  installer.RunFor(tv::ShellInstallMode::Uninstall, {L".tvcfp"}, tv::ClassesScope::PerUser);
  EXPECT_EQ(installer.reports, 0);
  // The approval value is removed, not emptied.
  EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), L"<missing>");
  EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), L"<missing>");
  // Removed, not blanked: a blank in the user's key would hide a machine-wide handler.
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}"), L"<missing>");
  // The command key is removed along with the other per-user entries.
  EXPECT_EQ(UserValue(kUserClasses + L"AudioCD\\shell\\Rip with Tonvera\\command"), L"<missing>");
}

// Another program's info tip handler, machine-wide or in the user's own key,
// shows again in the merged view after a per-user disable and uninstall.
TEST_F(ShellInstallScopeTest, PerUserRunsKeepAnotherProgramsInfoTipHandler) {
  // Key path relative to the classes key, used under both roots.
  const std::wstring tipKey = L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}";
  const std::wstring other = L"{11111111-2222-3333-4444-555555555555}";
  const std::wstring ours = tv::kClsidTvpShellText;
  // Reads the same key under HKEY_LOCAL_MACHINE, to show that per-user runs leave the machine's
  // value as it was.
  auto machineValue = [&](const wchar_t* name) {
    wchar_t buffer[512] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, (kUserClasses + tipKey).c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
      return std::wstring(L"<missing>");
    return std::wstring(buffer);
  };
  struct Case {
    const char* what;
    HKEY foreignRoot;  // where the other program's handler sits
    // The user's default value expected both after a disable and after an uninstall; the two end
    // states match.
    std::wstring userAfterDisable;
  };
  const Case cases[] = {
      {"machine-wide handler: the user's value goes, the machine's shows", HKEY_LOCAL_MACHINE, L"<missing>"},
      {"handler in the user's key: put back there", HKEY_CURRENT_USER, other},
  };
  // Each case starts from Clean, because the previous case ends with a planted handler and a final
  // uninstall.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    // The machine's value is the other program's id only in the case that planted it there, and
    // stays unchanged through all four runs.
    const std::wstring machineExpected = c.foreignRoot == HKEY_LOCAL_MACHINE ? other : L"<missing>";
    // The size is in bytes and includes the terminator: 38 characters plus one, times two, is 78.
    ASSERT_EQ(RegSetKeyValueW(c.foreignRoot, (kUserClasses + tipKey).c_str(), nullptr, REG_SZ, other.c_str(),
                              DWORD((other.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    clQuietInstaller installer(L"C:\\Tonvera");

    // The install puts our id as the default and keeps the other program's id under
    // kReplacedInfoTipValue, even in the machine case where the user's key held no default before.
    installer.RunFor(tv::ShellInstallMode::Install, {L".tvcfp"}, tv::ClassesScope::PerUser);
    EXPECT_EQ(UserValue(kUserClasses + tipKey), ours);
    EXPECT_EQ(UserValue(kUserClasses + tipKey, tv::kReplacedInfoTipValue), other);
    EXPECT_EQ(machineValue(nullptr), machineExpected);

    // With TvxNoInfoTips set, an Install run acts as a disable: the user's default goes back to
    // what the case expects and the saved id is dropped.
    ASSERT_TRUE(tv::WriteSetting(tv::setting::TvxNoInfoTips, 1));
    installer.RunFor(tv::ShellInstallMode::Install, {L".tvcfp"}, tv::ClassesScope::PerUser);
    EXPECT_EQ(UserValue(kUserClasses + tipKey), c.userAfterDisable);
    EXPECT_EQ(UserValue(kUserClasses + tipKey, tv::kReplacedInfoTipValue), L"<missing>");
    EXPECT_EQ(machineValue(nullptr), machineExpected);

    // Clearing the setting and running Install again saves the other program's id once more, so
    // the uninstall below has something to put back.
    tv::DeleteSetting(tv::setting::TvxNoInfoTips);
    installer.RunFor(tv::ShellInstallMode::Install, {L".tvcfp"}, tv::ClassesScope::PerUser);
    EXPECT_EQ(UserValue(kUserClasses + tipKey, tv::kReplacedInfoTipValue), other);
    installer.RunFor(tv::ShellInstallMode::Uninstall, {L".tvcfp"}, tv::ClassesScope::PerUser);
    EXPECT_EQ(UserValue(kUserClasses + tipKey), c.userAfterDisable);
    EXPECT_EQ(UserValue(kUserClasses + tipKey, tv::kReplacedInfoTipValue), L"<missing>");
    EXPECT_EQ(machineValue(nullptr), machineExpected);
    // Four per-user runs, none of them a rights report.
    EXPECT_EQ(installer.reports, 0);
  }
}

// A user without rights for the machine-wide approval: the run falls back to
// the user's own keys; the administrator message only when that fails too.
class clRightsInstaller : public clQuietInstaller {
 public:
  using clQuietInstaller::clQuietInstaller;
  std::vector<HKEY> refused;  // roots whose approval write fails

 protected:
  // Refuses the approval for roots listed in refused without calling the base, and otherwise
  // defers to it.
  bool WriteApproval(HKEY root, bool install) override {
    if (std::find(refused.begin(), refused.end(), root) != refused.end()) return false;
    return clQuietInstaller::WriteApproval(root, install);
  }
};

// Run is called without an extension list; the program folder's TvxSmartInstall.txt names .tvcfp,
// and the checks expect that extension to be registered.
TEST_F(ShellInstallScopeTest, AFailedMachineWideApprovalInstallsForTheUser) {
  tvtest::TempFolder program(L"tvcfg_rights");
  // One three-line group: extension, name, location.
  ASSERT_TRUE(tvtest::WriteFileBytes(program / L"TvxSmartInstall.txt", std::string(".tvcfp\r\nTest codec\r\nhttp://x\r\n")));
  const std::wstring machineApproved = L"<machine>";
  struct Case {
    const char* what;
    std::vector<HKEY> refused;
    int reports;
    std::wstring userApproval;
  };
  // Machine refused: falls back to the user's approval with no report. Both refused: one report
  // and no user approval, but the class keys are still written.
  const Case cases[] = {
      {"machine-wide refused: per user, no message", {HKEY_LOCAL_MACHINE}, 0, L"Tonvera Tunemill"},
      {"both refused: the message, the user's keys still written", {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}, 1,
       L"<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    // A new installer per case, so reports starts at zero.
    clRightsInstaller installer(program.Path());
    // Set before Run, since WriteApproval reads it during the run.
    installer.refused = c.refused;
    installer.Run(tv::ShellInstallMode::Install);
    EXPECT_EQ(installer.reports, c.reports);
    EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), c.userApproval);
    EXPECT_EQ(UserValue(kUserClasses + L".tvcfp"), L"TVXConvert");
    EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), tv::kClsidTvxIShellText);
    EXPECT_EQ(UserValue(kUserClasses + L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}"), tv::kClsidTvpShellText);
    EXPECT_FALSE(tvtest::ClassesKeyExists(L".tvcfp"));

    // The uninstall reports again when both roots refuse, hence twice the install's count.
    installer.Run(tv::ShellInstallMode::Uninstall);
    EXPECT_EQ(installer.reports, 2 * c.reports);
    EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), L"<missing>");
    EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), L"<missing>");
    // Neither the install nor the uninstall touched the keys ClassesKeyExists checks.
    EXPECT_FALSE(tvtest::ClassesKeyExists(L".tvcfp"));
  }
}

}  // namespace
