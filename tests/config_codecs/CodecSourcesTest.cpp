// The Codecs tab's rows and the codec options dialog's rows from real
// plug-ins: the suite's FLAC and WAVE plug-ins and the test plug-ins, copied
// into a program folder of the test's own, with their knobs set per case.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProgramPaths.h"
#include "TempFolder.h"
#include "TestKnobNames.h"
#include "TestKnobs.h"
#include "TvCodecSources.h"
#include "TvRegistry.h"

namespace {

// Source under the build's binary folder and destination under the test's program folder; the test
// plug-ins move into the same encoder and decoder folders as the real ones.
const wchar_t* const kCopies[][2] = {
    {L"encoder\\FLAC.dll", L"encoder\\FLAC.dll"},
    {L"encoder\\WAVE.dll", L"encoder\\WAVE.dll"},
    {L"testplugins\\encoder\\tvtest.dll", L"encoder\\tvtest.dll"},
    {L"decoder\\FLAC.dll", L"decoder\\FLAC.dll"},
    {L"decoder\\WAVE.dll", L"decoder\\WAVE.dll"},
    {L"testplugins\\decoder\\tvtest_dec.dll", L"decoder\\tvtest_dec.dll"},
    {L"testplugins\\decoder\\tvtest_dec2.dll", L"decoder\\tvtest_dec2.dll"},
};

class CodecSourcesTest : public testing::Test {
 protected:
  // Knobs are cleared before anything is copied, so no setting from another test reaches the
  // plug-ins.
  void SetUp() override {
    tvtest::ClearKnobs();
    ASSERT_TRUE(temp_.Ready());
    folder_ = temp_.Path();
    for (const wchar_t* sub : {L"encoder", L"decoder", L"Versions\\Compression", L"Versions\\Input"})
      temp_.MakeFolder(sub);
    for (const auto& copy : kCopies)
      ASSERT_TRUE(CopyFileW(tvtest::BinPath(copy[0]).c_str(), (folder_ + copy[1]).c_str(), FALSE)) << copy[0];
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Tvx.txt", "R14\r\n"));
    // The second line shows FirstLine keeps only "1.4.3"; the decoder file below ends in a lone CR
    // and reads as "T2".
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Compression\\FLAC.txt", "1.4.3\nsecond line\n"));
    ASSERT_TRUE(tvtest::WriteFileBytes(folder_ + L"Versions\\Input\\tvtest_dec.txt", "T2\r"));
    // Removed at set-up as well, so stored indices left by an aborted run cannot change the
    // expected selections.
    RemoveTestKeys();
  }
  void TearDown() override {
    tvtest::ClearKnobs();
    RemoveTestKeys();
  }
  // The keys that the option rows read and SaveCodecOptionRows writes, plus the plain link value
  // written directly under the settings root.
  static void RemoveTestKeys() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\TestDecoder");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\TestEncoder");
    tv::RegDeleteValueAt(tv::Settings(), L"TvTestPlainLink");
  }

  tvtest::TempFolder temp_{L"TvCodecSources"};
  std::wstring folder_;
};

std::vector<std::wstring> Describe(const std::vector<tv::CodecRow>& rows) {
  std::vector<std::wstring> out;
  for (const tv::CodecRow& row : rows) {
    const wchar_t* kind = row.kind == tv::CodecRowKind::Title ? L"T" : row.kind == tv::CodecRowKind::Category ? L"C" : L"P";
    out.push_back(std::wstring(kind) + L"|" + row.name + L"|" + row.value + (row.grey ? L"|grey" : L"") +
                  (row.installLocation.empty() ? L"" : L"|install " + row.installLocation));
  }
  return out;
}

TEST_F(CodecSourcesTest, CodecsTabFromRealAndTestPlugins) {
  tvtest::SetKnob(tvknob::kEncoder, tvknob::kExtension, L".IGNORE");
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kDescription, L"Twin Decoder");
  tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDescription, L"twin decoder");
  tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDecodes, L".a.IGNORE|one;.b.IGNORE|two");
  tvtest::WriteFileBytes(folder_ + L"TvxSmartInstall.txt",
            ".TVT\r\nHandled by a decoder\r\nhttp://x/tvt\r\n"
            ".tvo\r\nThe ignored encoder's\r\nhttp://x/tvo\r\n"
            ".Wav\r\nHandled too\r\nhttp://x/wav\r\n"
            ".ape\r\nMonkey\r\nhttp://x/ape\r\n");
  const std::vector<std::wstring> expected = {
      L"T|Codecs Installed|",
      L"C|Encoders (write)|",
      L"P|FLAC|1.4.3", L"P||.flac|grey",
      L"P|TVTEST|", L"P||",
      L"P|WAVE|R14", L"P||.wav|grey",
      L"P||",
      L"C|Decoders (read)|",
      L"P|FLAC Decoder|", L"P||.flac|grey",
      L"P|RIFF WAVE and RF64 audio: PCM 8/16/24/32-bit, IEEE float 32/64-bit|R14", L"P||.bwf, .wav|grey",
      // Equal descriptions stay next to each other, in the order the folder listed them.
      L"P|Twin Decoder|T2", L"P||.tvt, .tvtone|grey",
      L"P|twin decoder|", L"P||",
      L"P||",
      L"C|Install on Demand|",
      L"P|The ignored encoder's|.tvo|install http://x/tvo",
      L"P|Monkey|.ape|install http://x/ape",
  };
  const auto rows = tv::CodecTabRows(folder_);
  const auto described = Describe(rows);
  // The two test decoders may be listed in either order by the folder.
  ASSERT_EQ(described.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Rows 14 to 17 are the two twin decoders' name and extension rows, checked below as a block
    // in either order.
    if (i >= 14 && i <= 17) continue;
    EXPECT_EQ(described[i], expected[i]) << i;
  }
  std::vector<std::wstring> twins(described.begin() + 14, described.begin() + 18);
  const std::vector<std::wstring> dec2First = {expected[16], expected[17], expected[14], expected[15]};
  EXPECT_TRUE(twins == std::vector<std::wstring>(expected.begin() + 14, expected.begin() + 18) || twins == dec2First);
}

// No install list is written here, so no install category appears; the refusing decoder
// contributes no rows, while the rest of the list, with .tvu, is still built.
TEST_F(CodecSourcesTest, AMissingInstallListAndARefusingPluginLeaveThemOut) {
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kRefuseCreate, L"1");
  const auto rows = Describe(tv::CodecTabRows(folder_));
  for (const std::wstring& row : rows) {
    EXPECT_EQ(row.find(L"Install on Demand"), std::wstring::npos);
    EXPECT_EQ(row.find(L".tvtone"), std::wstring::npos);  // tvtest_dec refused its instance
  }
  EXPECT_NE(std::find(rows.begin(), rows.end(), L"P||.tvu|grey"), rows.end());
}

// Unlike the codec options test's version, this prints the selected index and every entry's text,
// not the entry count.
std::vector<std::wstring> Describe(const std::vector<tv::CodecOptionRow>& rows) {
  std::vector<std::wstring> out;
  for (const auto& row : rows) {
    static const wchar_t* const kKinds[] = {L"T", L"C", L"E", L"S", L"D"};
    std::wstring line = std::wstring(kKinds[int(row.kind)]) + L"|" + row.name;
    if (row.kind == tv::CodecOptionRowKind::DropList) {
      line += L"|" + row.link + L"|" + std::to_wstring(row.selected);
      for (const std::wstring& entry : row.entries) line += L"|" + entry;
    }
    out.push_back(line);
  }
  return out;
}

// Quality is stored as 2 and kept; Mode is stored as 9, past its two entries, and reads as 0. Both
// test decoders use TestDecoder links, so both show the same selections.
TEST_F(CodecSourcesTest, OptionsDialogRowsAndTheirStoredIndices) {
  tvtest::SetKnob(tvknob::kDecoder, tvknob::kDescription, L"Test FLAC Decoder");
  tvtest::SetKnob(tvknob::kDecoder2, tvknob::kDescription, L"Second test reader");
  tvtest::SetKnob(tvknob::kEncoder, tvknob::kExtension, L".IGNORE");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\TestDecoder", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD two = 2, nine = 9;
  RegSetValueExW(key, L"Quality", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), sizeof(two));
  RegSetValueExW(key, L"Mode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nine), sizeof(nine));  // out of range
  RegCloseKey(key);

  const auto rows = tv::CodecOptionRowsOf(folder_);
  const std::vector<std::wstring> expected = {
      L"T|Codec Advanced",
      L"C|ID Tagging",
      L"E|", L"S|Test FLAC ID Tagging", L"D|Tag Version|TestDecoder\\TagVersion|0|1|2",
      L"E|", L"S|Second test reader ID Tagging", L"D|Tag Version|TestDecoder\\TagVersion|0|1|2",
      L"E|", L"S|RIFF WAVE and RF64 audio: PCM 8/16/24/32-bit, IEEE float 32/64-bit ID Tagging",
      L"D|Plain Text Copy of the Tags (LIST/INFO)|Codecs\\WAVE\\InfoChunk|0|Write|Do not write",
      L"E|",
      L"C|Decoder Options",
      L"E|", L"S|Test FLAC Decoder", L"D|Test Quality|TestDecoder\\Quality|2|Low|Medium|High",
      L"D|Test Mode|TestDecoder\\Mode|0|A|B",
      L"E|", L"S|Second test reader", L"D|Test Quality|TestDecoder\\Quality|2|Low|Medium|High",
      L"D|Test Mode|TestDecoder\\Mode|0|A|B",
      L"E|",
      L"C|Encoder Options",
  };
  const auto described = Describe(rows);
  // Encoder rows follow the fixed prefix and are checked only by their sub-headings.
  ASSERT_GE(described.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(described[i], expected[i]) << i;
  // Encoders by path: FLAC, tvtest, WAVE.
  std::vector<std::wstring> headings;
  for (size_t i = expected.size(); i < described.size(); ++i)
    if (described[i][0] == L'S') headings.push_back(described[i]);
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"S|FLAC Encoder", L"S|tvtest Encoder", L"S|WAVE Encoder"}));
}

// Saving writes each drop list's selected index to the place its link names.
TEST_F(CodecSourcesTest, SavingWritesEveryLinkedRowAndPlainLinksUnderTheRoot) {
  auto rows = tv::CodecOptionRowsOf(folder_);
  tv::CodecOptionRow plain;
  plain.kind = tv::CodecOptionRowKind::DropList;
  plain.name = L"Plain";
  plain.link = L"TvTestPlainLink";
  plain.entries = {L"a", L"b", L"c"};
  plain.selected = 2;
  rows.push_back(plain);
  tv::SaveCodecOptionRows(rows);
  bool ok = false;
  // ok reports that the value was read; a link without a backslash lands directly under
  // Settings().
  EXPECT_EQ(tv::RegReadDword(tv::Settings(), L"TvTestPlainLink", &ok), 2u);
  EXPECT_TRUE(ok);
  // Unchanged rows are written too, with their index.
  EXPECT_EQ(tv::RegReadDword(tv::Settings(L"TestDecoder"), L"Quality", &ok), 0u);
  EXPECT_TRUE(ok);
  EXPECT_EQ(tv::RegReadDword(tv::Settings(L"TestEncoder"), L"BitRate", &ok), 0u);
  EXPECT_TRUE(ok);
}

}  // namespace
