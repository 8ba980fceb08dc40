// What the page and dialog tests share: a private program folder with the
// suite's and the test plug-ins and version files, the configuration dialog
// opened on it and placed on the screen, and the rows of a value list as
// short texts.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "MyDlg.h"
#include "NValueList.h"
#include "ProgramFolder.h"

namespace pagetest {

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fills the program folder: FLAC, WAVE and the test encoder, the FLAC,
  // WAVE and both test decoders, "Versions\Tvx.txt" = "R14",
  // "Versions\Compression\FLAC.txt" = "1.4.3", "Versions\Input\tvtest_dec.txt" = "T2".
  void AddSuiteAndTestPlugins();
  // The configuration dialog on the program folder, shown and placed on the screen.
  MyDlg& OpenDialog();
  // Shows tab `index` of the open dialog.
  void ShowTab(int index);

  tvtest::ProgramFolder program_{L"tvconfig pages"};
  std::unique_ptr<MyDlg> dialog_;
};

// "T|name|value" for title rows, "C|..." for headings, "P|..." for the rest,
// with "|grey" for a grey value and "|button <text>" for a row button.
std::vector<std::wstring> Describe(const NValueList& list);

// Removes the option values the test and the suite's plug-ins describe.
void RemoveCodecOptionValues();

}  // namespace pagetest
