// The shell install run for the current user only (what a run without
// administrator rights falls back to): the approval and every class key go
// under HKEY_CURRENT_USER, nothing to the machine's classes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Registration.h"
#include "TvSettings.h"
#include "TvShellClassIds.h"
#include "TvShellInstall.h"

namespace {

const std::wstring kUserClasses = L"Software\\Classes\\";
const std::wstring kApproved = L"Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

std::wstring UserValue(const std::wstring& path, const wchar_t* name = nullptr) {
  wchar_t buffer[512] = {};
  DWORD size = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return buffer;
}

class clQuietInstaller : public tv::clShellInstaller {
 public:
  using tv::clShellInstaller::clShellInstaller;
  void ReportNoAdminRights() override { ++reports; }
  int reports = 0;
};

class ShellInstallScopeTest : public testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    for (const wchar_t* key : {L".tvcfp", L"TVXConvert", L"SystemFileAssociations\\.tvcfp", L"AudioCD\\shell\\Rip with Tonvera"}) {
      RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + key).c_str());
      RegDeleteKeyW(HKEY_CURRENT_USER, (kUserClasses + key).c_str());
    }
    tvtest::RemoveClassesKeys({L".tvcfp", L"SystemFileAssociations\\.tvcfp"});
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kApproved.c_str(), tv::kClsidTvxIShellText);
    for (const tv::SettingDef* def : {&tv::setting::TvxNoConvTo, &tv::setting::TvxNoInfoTips,
                                      &tv::setting::TvxNoExpProp, &tv::setting::TvxFolderBC})
      tv::DeleteSetting(*def);
  }
};

TEST_F(ShellInstallScopeTest, PerUserRunWritesOnlyTheUsersKeys) {
  clQuietInstaller installer(L"C:\\Tonvera");
  installer.RunFor(tv::ShellInstallMode::Install, {L".tvcfp"}, tv::ClassesScope::PerUser);
  EXPECT_EQ(installer.reports, 0);
  EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), L"Tonvera Tunemill");
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp"), L"TVXConvert");
  EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), tv::kClsidTvxIShellText);
  EXPECT_EQ(UserValue(kUserClasses + L"SystemFileAssociations\\.tvcfp\\shellex\\PropertySheetHandlers\\TvxPropDetails"),
            tv::kClsidTvxIShellText);
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}"), tv::kClsidTvpShellText);
  EXPECT_EQ(UserValue(kUserClasses + L"AudioCD\\shell\\Rip with Tonvera\\command"), L"\"C:\\Tonvera\\Discpull.exe\" %1");
  EXPECT_FALSE(tvtest::ClassesKeyExists(L".tvcfp"));

  installer.RunFor(tv::ShellInstallMode::Uninstall, {L".tvcfp"}, tv::ClassesScope::PerUser);
  EXPECT_EQ(installer.reports, 0);
  EXPECT_EQ(UserValue(kApproved, tv::kClsidTvxIShellText), L"<missing>");
  EXPECT_EQ(UserValue(kUserClasses + L"TVXConvert\\shellex\\ContextMenuHandlers\\TvxShell"), L"<missing>");
  EXPECT_EQ(UserValue(kUserClasses + L".tvcfp\\ShellEx\\{00021500-0000-0000-C000-000000000046}"), L"");
  EXPECT_EQ(UserValue(kUserClasses + L"AudioCD\\shell\\Rip with Tonvera\\command"), L"<missing>");
}

}  // namespace
