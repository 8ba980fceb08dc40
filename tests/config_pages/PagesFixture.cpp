/*
 * Sets up and tears down the shared state of the page and dialog tests. Each test starts and ends
 * with the test knobs cleared and with the codec option values and the update-server setting
 * removed. AddSuiteAndTestPlugins fills the program folder with plug-ins and version files.
 * OpenDialog creates the configuration dialog, and ShowTab switches its pages. Describe turns
 * value-list rows into short strings that tests compare whole.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"

#include <commctrl.h>

#include "Clipboard.h"
#include "FileBytes.h"
#include "NWindowTable.h"
#include "TestKnobs.h"
#include "TvRegistry.h"
#include "TvSettings.h"

namespace pagetest {

// Clearing stored options here too, not only in TearDown, makes a test start clean even when
// values were left behind from an earlier run.
void PagesTest::SetUp() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  tvtest::ClearKnobs();
  RemoveCodecOptionValues();
  tv::DeleteSetting(tv::setting::UpdateServer);
  ASSERT_TRUE(program_.Ready());
}

void PagesTest::TearDown() {
  dialog_.reset();
  tvtest::ClearKnobs();
  RemoveCodecOptionValues();
  tv::DeleteSetting(tv::setting::UpdateServer);
}

void PagesTest::AddSuiteAndTestPlugins() {
  for (const wchar_t* encoder : {L"encoder\\FLAC.dll", L"encoder\\WAVE.dll", L"testplugins\\encoder\\tvtest.dll"})
    ASSERT_TRUE(program_.AddEncoder(encoder)) << encoder;
  for (const wchar_t* decoder : {L"decoder\\FLAC.dll", L"decoder\\WAVE.dll", L"testplugins\\decoder\\tvtest_dec.dll",
                                 L"testplugins\\decoder\\tvtest_dec2.dll"})
    ASSERT_TRUE(program_.AddDecoder(decoder)) << decoder;
  // CreateDirectoryW fails when the folder already exists, so its result is ignored; the version
  // files below need these folders.
  CreateDirectoryW(program_.File(L"Versions").c_str(), nullptr);
  CreateDirectoryW(program_.File(L"Versions\\Compression").c_str(), nullptr);
  CreateDirectoryW(program_.File(L"Versions\\Input").c_str(), nullptr);
  // The versions end with "\r\n", "\n" and a lone "\r"; the pages show "R14", "1.4.3" and "T2"
  // without any of the endings.
  ASSERT_TRUE(tvtest::WriteFileBytes(program_.File(L"Versions\\Tvx.txt"), "R14\r\n"));
  ASSERT_TRUE(tvtest::WriteFileBytes(program_.File(L"Versions\\Compression\\FLAC.txt"), "1.4.3\n"));
  ASSERT_TRUE(tvtest::WriteFileBytes(program_.File(L"Versions\\Input\\tvtest_dec.txt"), "T2\r"));
}

MyDlg& PagesTest::OpenDialog() {
  // Assigning dialog_ destroys any dialog opened earlier in the same test once the new one exists.
  dialog_ = std::make_unique<MyDlg>(GetModuleHandleW(nullptr), program_.Path());
  EXPECT_TRUE(dialog_->CreateModelessDialog(nullptr));
  ShowWindow(dialog_->Handle(), SW_SHOW);
  cfgtest::Pump();
  cfgtest::PlaceOnScreen(dialog_->Handle());
  EXPECT_TRUE(cfgtest::FullyOnScreen(dialog_->Handle()));
  return *dialog_;
}

void PagesTest::ShowTab(int index) {
  // Both the shown page and the tab control's selection are set, because TabCtrl_SetCurSel sends
  // no selection-change notification.
  dialog_->Tabs().Show(index);
  TabCtrl_SetCurSel(dialog_->Tabs().Tab(), index);
  cfgtest::Pump();
}

std::vector<std::wstring> Describe(const NValueList& list) {
  std::vector<std::wstring> rows;
  for (int i = 0; i < list.RowCount(); ++i) {
    const NValueRow& row = *list.Row(i);
    // Title rows give "T", headings "C", and every other kind "P"; a grey value row with no name
    // and value ".flac" gives "P||.flac|grey".
    const wchar_t* kind = row.kind == nrkTitle ? L"T" : row.kind == nrkHeading ? L"C" : L"P";
    std::wstring text = std::wstring(kind) + L"|" + row.name + L"|" + row.value;
    // Only exactly RGB(192, 192, 192) counts as grey.
    if (row.valueColour == RGB(192, 192, 192)) text += L"|grey";
    if (!row.buttonText.empty()) text += L"|button " + row.buttonText;
    rows.push_back(text);
  }
  return rows;
}

// The test plug-ins' whole subkeys are deleted, but only named values for the suite's plug-ins, so
// any other values under those keys remain.
void RemoveCodecOptionValues() {
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\TestDecoder");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\TestEncoder");
  tv::RegDeleteValueAt(tv::Settings(), L"TvTestTagVersion");
  // The suite's plug-ins' own options (saving the dialog writes every one).
  for (const wchar_t* name : {L"Level", L"Verify"}) tv::RegDeleteValueAt(tv::Settings(L"Codecs\\FLAC"), name);
  for (const wchar_t* name : {L"InfoChunk", L"SampleFormat", L"FormatHeader"})
    tv::RegDeleteValueAt(tv::Settings(L"Codecs\\WAVE"), name);
}

}  // namespace pagetest
