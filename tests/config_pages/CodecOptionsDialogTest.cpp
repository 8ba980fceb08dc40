// The codec options dialog on the test decoder, the suite's WAVE decoder and
// the test encoder: its caption and rows, the "FLAC Decoder" sub-heading,
// Cancel storing nothing, the close box and OK storing every option.
#include <gtest/gtest.h>
#include <windows.h>

#include "CodecAdvDlg.h"
#include "NScreen.h"
#include "PagesFixture.h"
#include "TestKnobNames.h"
#include "TestKnobs.h"
#include "TvRegistry.h"
#include "WindowInput.h"

using namespace pagetest;

namespace {

// Each test gets a program folder holding the test decoder, the suite's WAVE decoder and the test
// encoder, which gives the dialog its ID-tagging, decoder-options and encoder-options sections.
class CodecOptionsDialogTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ASSERT_TRUE(program_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll"));
    ASSERT_TRUE(program_.AddDecoder(L"decoder\\WAVE.dll"));
    ASSERT_TRUE(program_.AddEncoder(L"testplugins\\encoder\\tvtest.dll"));
    // Renaming the test decoder through its description knob makes both its tagging heading and
    // its options heading carry "FLAC Decoder", as the expected rows require.
    tvtest::SetKnob(tvknob::kDecoder, tvknob::kDescription, L"FLAC Decoder");
  }
  // Creates a fresh modeless dialog on the program folder, pumps messages, then moves it fully
  // onto the screen; EXPECT is used because gtest's ASSERT cannot return a value from this
  // function.
  std::unique_ptr<CodecAdvDlg> Open() {
    auto dialog = std::make_unique<CodecAdvDlg>(GetModuleHandleW(nullptr), program_.Path());
    EXPECT_TRUE(dialog->CreateModelessDialog(nullptr));
    ShowWindow(dialog->Handle(), SW_SHOW);
    cfgtest::Pump();
    cfgtest::PlaceOnScreen(dialog->Handle());
    EXPECT_TRUE(cfgtest::FullyOnScreen(dialog->Handle()));
    return dialog;
  }
  // Reads one DWORD option under the settings key `subKey`; callers check `found` as well as the
  // value, since Cancel must leave a value absent rather than zero.
  static uint32_t Stored(const wchar_t* subKey, const wchar_t* name, bool& found) {
    return tv::RegReadDword(tv::Settings(subKey), name, &found);
  }
};

// "D|label|entry shown|entries..." for drop lists, else as Describe.
std::vector<std::wstring> DescribeOptions(const NValueList& list) {
  // Starts from Describe's rows and rewrites only drop lists and bold rows, so indices still match
  // the list; a drop list wins over bold. Example: "Test Quality" showing Low with entries Low,
  // Medium, High becomes "D|Test Quality|Low|Low|Medium|High".
  std::vector<std::wstring> rows = Describe(list);
  for (int i = 0; i < list.RowCount(); ++i) {
    const NValueRow& row = *list.Row(i);
    if (row.kind == nrkFixedDrop) {
      std::wstring text = L"D|" + row.name + L"|" + row.value;
      for (const std::wstring& entry : row.entries) text += L"|" + entry;
      rows[size_t(i)] = text;
    } else if (row.bold) {
      rows[size_t(i)] = L"B|" + row.name;
    }
  }
  return rows;
}

TEST_F(CodecOptionsDialogTest, RowsInTheirSections) {
  auto dialog = Open();
  EXPECT_EQ(tvtest::WindowText(dialog->Handle()), L"Tonvera Configuration: Codec Advanced");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(dialog->Handle(), IDOK)), L"OK");
  EXPECT_EQ(tvtest::WindowText(GetDlgItem(dialog->Handle(), IDCANCEL)), L"Cancel");
  // The sections come in order, each plug-in block opened by an empty "P||" row and a bold plug-in
  // name, then its drop lists.
  const std::vector<std::wstring> expected = {
      L"T|Codec Advanced|",
      L"C|ID Tagging|",
      L"P||", L"B|FLAC ID Tagging", L"D|Tag Version|1|1|2",
      L"P||", L"B|RIFF WAVE and RF64 audio: PCM 8/16/24/32-bit, IEEE float 32/64-bit ID Tagging",
      L"D|Plain Text Copy of the Tags (LIST/INFO)|Write|Write|Do not write",
      L"P||",
      L"C|Decoder Options|",
      L"P||", L"B|FLAC Decoder", L"D|Test Quality|Low|Low|Medium|High", L"D|Test Mode|A|A|B",
      L"P||",
      L"C|Encoder Options|",
      L"P||", L"B|tvtest Encoder", L"D|Bit Rate|128|128|256",
  };
  EXPECT_EQ(DescribeOptions(dialog->List()), expected);
  // LinkOf gives where the row's option is stored, subkey and value name joined by a backslash;
  // the Cancel/OK test reads "Mode" from that same place.
  EXPECT_EQ(dialog->LinkOf(cfgtest::RowNamed(dialog->List(), L"Test Mode")), L"TestDecoder\\Mode");
  // A label longer than the room before the value column moves its value on, uncut.
  const NValueList& list = dialog->List();
  const NRowCells moved = list.RowCells(cfgtest::RowNamed(list, L"Plain Text Copy of the Tags (LIST/INFO)"));
  // NScale(175) is the value column's left edge at the current dpi: the long label pushes its
  // value to the right of it, while the short "Test Mode" row keeps its value on it.
  EXPECT_GT(moved.value.left, NScale(175));
  EXPECT_LE(moved.name.right, moved.value.left);
  EXPECT_EQ(list.RowCells(cfgtest::RowNamed(list, L"Test Mode")).value.left, NScale(175));
}

// Three rounds on the same settings: Cancel after a change leaves values absent, the close box
// writes every option whether changed or not, and OK after reopening writes the new choice.
TEST_F(CodecOptionsDialogTest, CancelStoresNothingTheCloseBoxAndOkStoreEveryOption) {
  auto dialog = Open();
  NValueList& list = dialog->List();
  // Index 2 is "High", the third of Low, Medium, High; the third round expects to see it again.
  list.SetDropListIndex(2, cfgtest::RowNamed(list, L"Test Quality"));
  SendMessageW(dialog->Handle(), WM_COMMAND, IDCANCEL, 0);
  cfgtest::Pump();
  // `found` starts true, so EXPECT_FALSE passes only if the read sets it false.
  bool found = true;
  Stored(L"TestDecoder", L"Quality", found);
  EXPECT_FALSE(found);
  Stored(L"TestEncoder", L"BitRate", found);
  EXPECT_FALSE(found);

  dialog = Open();
  NValueList& again = dialog->List();
  again.SetDropListIndex(2, cfgtest::RowNamed(again, L"Test Quality"));
  SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  cfgtest::Pump();
  struct Place {
    const wchar_t* subKey;
    const wchar_t* name;
    uint32_t value;
  };
  // All options of all three plug-ins appear, not only the changed one: Quality holds 2 from the
  // change, and every untouched drop list holds its first entry, 0.
  const Place written[] = {{L"TestDecoder", L"Quality", 2}, {L"TestDecoder", L"Mode", 0},
                           {L"TestDecoder", L"TagVersion", 0}, {L"Codecs\\WAVE", L"InfoChunk", 0},
                           {L"TestEncoder", L"BitRate", 0}};
  for (const Place& place : written) {
    SCOPED_TRACE(place.name);
    EXPECT_EQ(Stored(place.subKey, place.name, found), place.value);
    EXPECT_TRUE(found);
  }

  // Reopened: the stored index is shown; OK stores a new choice.
  dialog = Open();
  NValueList& third = dialog->List();
  EXPECT_EQ(third.Row(cfgtest::RowNamed(third, L"Test Quality"))->value, L"High");
  third.SetDropListIndex(1, cfgtest::RowNamed(third, L"Bit Rate"));
  SendMessageW(dialog->Handle(), WM_COMMAND, IDOK, 0);
  cfgtest::Pump();
  // Index 1 of Bit Rate is 256; Quality stays 2 because the reopened dialog showed it and OK wrote
  // it back.
  EXPECT_EQ(Stored(L"TestEncoder", L"BitRate", found), 1u);
  EXPECT_EQ(Stored(L"TestDecoder", L"Quality", found), 2u);
}

TEST_F(CodecOptionsDialogTest, ALinkWithoutABackslashIsStoredUnderTheSettingsRoot) {
  // With a link that has no backslash, the value lands directly under the settings root, so it is
  // read with tv::Settings() and no subkey; index 1 is version "2".
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kTagOptionLink, L"TvTestTagVersion");
  auto dialog = Open();
  NValueList& list = dialog->List();
  const int row = cfgtest::RowNamed(list, L"Tag Version");
  EXPECT_EQ(dialog->LinkOf(row), L"TvTestTagVersion");
  list.SetDropListIndex(1, row);
  SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  cfgtest::Pump();
  bool found = false;
  EXPECT_EQ(tv::RegReadDword(tv::Settings(), L"TvTestTagVersion", &found), 1u);
  EXPECT_TRUE(found);
}

}  // namespace
