// The "Codecs" page on the suite's and the test plug-ins: the rows with their
// icons, the ignored encoder, twin decoders, a decoder of ".IGNORE" items
// only, the install-on-demand list, "Install", "Copy Versions to Clipboard",
// and "Advanced Options" opening the codec options dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include "Clipboard.h"
#include "CodecAdvDlg.h"
#include "FileBytes.h"
#include "NWindowTable.h"
#include "PagesFixture.h"
#include "TestKnobNames.h"
#include "TestKnobs.h"
#include "TvCodePage.h"
#include "TvCodecSources.h"
#include "TvConfigResource.h"
#include "TvDialogTemplate.h"
#include "TvRegistry.h"
#include "WindowInput.h"
#include "WindowWatch.h"

using namespace pagetest;

namespace {

class CodecsPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    AddSuiteAndTestPlugins();
    tvtest::SetKnob(tvknob::kEncoder, tvknob::kExtension, L".IGNORE");
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kDescription, L"Twin Decoder");
    tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDescription, L"twin decoder");
    tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDecodes, L".a.IGNORE|one;.b.IGNORE|two");
    // ".TVT" is read by the test decoder (as ".tvt"); ".tvo" only written by the ignored encoder.
    ASSERT_TRUE(tvtest::WriteFileBytes(program_.File(L"TvxSmartInstall.txt"),
                                       ".TVT\r\nHandled by a decoder\r\nhttp://x/tvt\r\n"
                                       ".tvo\r\nThe ignored encoder's\r\nhttp://x/tvo\r\n"
                                       ".ape\r\nMonkey\r\nhttp://x/ape\r\n"));
    // Icon files beside the test encoder and beside the decoder of ".IGNORE" items.
    ASSERT_TRUE(CopyFileW(TV_CONFIG_ICONS L"app102.ico", program_.File(L"encoder\\tvtest.ico").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TV_CONFIG_ICONS L"wave113.ico", program_.File(L"decoder\\tvtest_dec2.ico").c_str(), FALSE));
  }
};

// A Codecs page that records the install locations it would open.
class RecordingCodecsPage : public NDlgTabCodecs {
 public:
  using NDlgTabCodecs::NDlgTabCodecs;
  std::vector<std::wstring> opened;

 protected:
  void OpenInstallLocation(const std::wstring& location) override { opened.push_back(location); }
};

TEST_F(CodecsPageTest, RowsFollowThePluginsAnswers) {
  MyDlg& dialog = OpenDialog();
  ShowTab(1);
  NDlgTabCodecs& page = dialog.Codecs();
  ASSERT_TRUE(IsWindowVisible(page.Handle()));
  const NValueList& list = page.List();
  const std::vector<std::wstring> rows = Describe(list);
  const std::vector<std::wstring> expected = {
      L"T|Codecs Installed|",
      L"C|Encoders (write)|",
      L"P|FLAC|1.4.3", L"P||.flac|grey",
      L"P|TVTEST|", L"P||",  // ".IGNORE": an empty second row
      L"P|WAVE|R14", L"P||.wav|grey",
      L"P||",
      L"C|Decoders (read)|",
      L"P|FLAC Decoder|", L"P||.flac|grey",
      L"P|RIFF WAVE and RF64 audio: PCM 8/16/24/32-bit, IEEE float 32/64-bit|R14", L"P||.bwf, .wav|grey",
      L"P|Twin Decoder|T2", L"P||.tvt, .tvtone|grey",
      L"P|twin decoder|", L"P||",  // only ".IGNORE" items: an empty second row
      L"P||",
      L"C|Install on Demand|",
      L"P|The ignored encoder's|.tvo|button Install",
      L"P|Monkey|.ape|button Install",
  };
  ASSERT_EQ(rows.size(), expected.size());
  // The twin decoders stay next to each other, in the order the folder listed them.
  for (size_t i = 0; i < expected.size(); ++i) {
    if (i >= 14 && i <= 17) continue;
    EXPECT_EQ(rows[i], expected[i]) << i;
  }
  const std::vector<std::wstring> twins(rows.begin() + 14, rows.begin() + 18);
  const std::vector<std::wstring> inOrder(expected.begin() + 14, expected.begin() + 18);
  const std::vector<std::wstring> swapped = {expected[16], expected[17], expected[14], expected[15]};
  EXPECT_TRUE(twins == inOrder || twins == swapped);
  // Icons: every encoder (its ".ico", the shell's or the program's), every
  // decoder with "Decodes" items, every install-on-demand row; none elsewhere.
  for (int i = 0; i < list.RowCount(); ++i) {
    const NValueRow& row = *list.Row(i);
    const bool codec = row.kind == nrkPlain && !row.name.empty();
    const bool decoderOfIgnoredOnly = row.name == L"twin decoder";
    if (!codec) EXPECT_EQ(row.icon, nullptr) << i;
    if (decoderOfIgnoredOnly) EXPECT_NE(row.icon, nullptr) << "the .ico beside tvtest_dec2";
  }
  EXPECT_NE(list.Row(4)->icon, nullptr);  // TVTEST: tvtest.ico
  EXPECT_EQ(list.RowHeight(), 21);
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(page.Handle(), IDC_TV_CHECK_UPDATES)), L"Check for Updates");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(page.Handle(), IDC_TV_CODEC_OPTIONS)), L"Advanced Options");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(page.Handle(), IDC_TV_COPY_CODECS)), L"Copy Versions to Clipboard");
}

TEST_F(CodecsPageTest, CopyPutsEveryRowOnTheClipboard) {
  MyDlg& dialog = OpenDialog();
  ShowTab(1);
  tvtest::ClearClipboard();
  ASSERT_TRUE(tvtest::ClickButton(dialog.Codecs().Handle(), IDC_TV_COPY_CODECS));
  const std::string text = tvtest::ClipboardAnsiText();
  EXPECT_EQ(text, tv::WideToAnsi(tv::CodecsClipboardText(tv::CodecTabRows(program_.Path()))));
  EXPECT_EQ(text.find("Codecs Installed  \r\n\r\n\r\nEncoders (write)\r\n"), 0u) << text;
  EXPECT_NE(text.find("FLAC  1.4.3\r\n  .flac\r\nTVTEST  \r\nWAVE  R14\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n\r\nInstall on Demand\r\nThe ignored encoder's  .tvo\r\nMonkey  .ape\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(dialog.Codecs().CopiedTip().Text(), L"Copied to Clipboard");
  EXPECT_FALSE(dialog.Codecs().CopiedTip().IsShown());
}

TEST_F(CodecsPageTest, InstallOpensTheGroupsLocation) {
  // A plain top-level window holds the page.
  HWND host = CreateWindowExW(0, L"STATIC", L"codecs page host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 600,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  RecordingCodecsPage page(GetModuleHandleW(nullptr), program_.Path());
  ASSERT_TRUE(page.CreateModeless(GetModuleHandleW(nullptr),
                                  tv::DialogTemplate(GetModuleHandleW(nullptr), IDD_TV_PAGE_CODECS), host));
  ShowWindow(page.Handle(), SW_SHOW);
  cfgtest::Pump();
  EXPECT_TRUE(cfgtest::FullyOnScreen(page.Handle()));
  cfgtest::PressRowButton(page.List(), cfgtest::RowNamed(page.List(), L"Monkey"));
  EXPECT_EQ(page.opened, (std::vector<std::wstring>{L"http://x/ape"}));
  page.Close();
  DestroyWindow(host);
}

TEST_F(CodecsPageTest, AdvancedOptionsOpensTheCodecOptionsDialog) {
  MyDlg& dialog = OpenDialog();
  ShowTab(1);
  bool found = false;
  bool onScreen = false;
  tvtest::WhenShown(L"Tonvera Configuration: Codec Advanced", [&](HWND window) {
    onScreen = cfgtest::FullyOnScreen(window);
    auto* options = dynamic_cast<CodecAdvDlg*>(NWindowTable::Find(window));
    found = options != nullptr;
    if (options) options->List().SetDropListIndex(1, cfgtest::RowNamed(options->List(), L"Bit Rate"));
    PostMessageW(window, WM_CLOSE, 0, 0);  // the close box saves
  });
  ASSERT_TRUE(tvtest::ClickButton(dialog.Codecs().Handle(), IDC_TV_CODEC_OPTIONS));
  EXPECT_TRUE(found);
  EXPECT_TRUE(onScreen);
  bool stored = false;
  EXPECT_EQ(tv::RegReadDword(tv::Settings(L"TestEncoder"), L"BitRate", &stored), 1u);
  EXPECT_TRUE(stored);
}

}  // namespace
