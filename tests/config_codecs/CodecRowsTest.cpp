// The Codecs tab's rows from plug-in answers, and its clipboard text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TvCodecRows.h"

namespace {

using tv::CodecRow;
using tv::CodecRowKind;

// One row as "kind|name|value|grey|install" for readable comparisons.
std::vector<std::wstring> Describe(const std::vector<CodecRow>& rows) {
  // Compact text per row: kind letter, name and value, then "grey" and the install location only
  // when set.
  std::vector<std::wstring> out;
  for (const CodecRow& row : rows) {
    std::wstring kind = row.kind == CodecRowKind::Title ? L"T" : row.kind == CodecRowKind::Category ? L"C" : L"P";
    out.push_back(kind + L"|" + row.name + L"|" + row.value + (row.grey ? L"|grey" : L"") +
                  (row.installLocation.empty() ? L"" : L"|install " + row.installLocation));
  }
  return out;
}

// The display name is the DLL's base name with only A-Z letters upper-cased. Version files keep
// the name's case and go under Compression or Input, except wave and Cda (in any direction) and
// the MP3 decoder, which share Tvx.txt.
TEST(CodecRowsTest, NamesVersionFilesAndBuiltIns) {
  EXPECT_EQ(tv::CodecDisplayName(L"C:\\p\\encoder\\Flac.dll"), L"FLAC");
  EXPECT_EQ(tv::CodecDisplayName(L"C:\\p\\encoder\\m\xE4x.v2.dll"), L"M\xE4X.V2");  // A-Z only
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\encoder\\Flac.dll", true), L"Versions\\Compression\\Flac.txt");
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\decoder\\Flac.dll", false), L"Versions\\Input\\Flac.txt");
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\encoder\\wave.dll", true), L"Versions\\Tvx.txt");
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\encoder\\Cda.dll", true), L"Versions\\Tvx.txt");
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\encoder\\mp3.dll", true), L"Versions\\Compression\\mp3.txt");
  EXPECT_EQ(tv::CodecVersionFile(L"C:\\p\\decoder\\MP3.dll", false), L"Versions\\Tvx.txt");
  // FirstLine stops at the first CR or LF, so a text starting with one gives an empty line.
  EXPECT_EQ(tv::FirstLine(L"R1.2\r\nsecond"), L"R1.2");
  EXPECT_EQ(tv::FirstLine(L"R1.3\rsecond"), L"R1.3");
  EXPECT_EQ(tv::FirstLine(L"\nsecond"), L"");
  EXPECT_EQ(tv::FirstLine(L"only"), L"only");
}

// The fourth group has an empty name line, which ends the reading, so ".y" after it is never read;
// a group with only two lines yields nothing.
TEST(CodecRowsTest, ReadsInstallGroupsUntilAShortOrEmptyGroup) {
  const auto groups = tv::SmartInstallGroups(L".ape\r\nMonkey\r\nhttp://a/ape\r\n.ofr\nOpti\nhttp://a/ofr\n.x\n\nloc\n.y\nY\nz\n");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].extension, L".ofr");
  EXPECT_EQ(groups[1].name, L"Opti");
  EXPECT_EQ(groups[1].location, L"http://a/ofr");
  EXPECT_EQ(tv::SmartInstallGroups(L".ape\r\nMonkey\r\n").size(), 0u);
  EXPECT_EQ(tv::SmartInstallGroups(L"").size(), 0u);
}

// Encoders are sorted by display name, not by input order. Decoders are sorted by description
// regardless of case, keeping input order among equals. Groups whose extension a plug-in handles,
// compared regardless of case, are left out.
TEST(CodecRowsTest, ListsEncodersDecodersAndInstallOnDemandInOrder) {
  std::vector<tv::EncoderAnswer> encoders = {
      {L"C:\\p\\encoder\\wave.dll", L".wav", L"R14"},
      {L"C:\\p\\encoder\\Flac.dll", L".flac", L"1.2"},
      {L"C:\\p\\encoder\\mp3.dll", L".IGNORE", L""},  // its ".IGNORE" suppresses no offer
  };
  std::vector<tv::DecoderAnswer> decoders = {
      {L"C:\\p\\decoder\\z.dll", L"Zeta Decoder", L"3", {L".ZZZ", L".aaa"}},
      {L"C:\\p\\decoder\\b.dll", L"beta Decoder", L"", {L".b.IGNORE"}},  // only ignored items
      {L"C:\\p\\decoder\\a1.dll", L"Same Decoder", L"1", {L".s1"}},
      {L"C:\\p\\decoder\\a2.dll", L"SAME Decoder", L"2", {L".s2"}},  // same description: both, adjacent
  };
  std::vector<tv::SmartInstallGroup> groups = {
      {L".AAA", L"Handled in another case", L"http://x/a"},
      {L".IGNORE", L"Ignored mark", L"http://x/i"},
      {L".ape", L"Monkey", L"http://x/ape"},
      {L".Flac", L"Flac again", L"http://x/f"},
  };
  // An ignored extension leaves an empty, non-grey row. Decode lists drop ignored items, are
  // sorted regardless of case and joined with ", ". Each category but the last ends with an empty
  // row.
  const std::vector<std::wstring> expected = {
      L"T|Codecs Installed|",
      L"C|Encoders (write)|",
      L"P|FLAC|1.2", L"P||.flac|grey",
      L"P|MP3|", L"P||",
      L"P|WAVE|R14", L"P||.wav|grey",
      L"P||",
      L"C|Decoders (read)|",
      L"P|beta Decoder|", L"P||",
      L"P|Same Decoder|1", L"P||.s1|grey",
      L"P|SAME Decoder|2", L"P||.s2|grey",
      L"P|Zeta Decoder|3", L"P||.aaa, .ZZZ|grey",
      L"P||",
      L"C|Install on Demand|",
      L"P|Ignored mark|.IGNORE|install http://x/i",
      L"P|Monkey|.ape|install http://x/ape",
  };
  const std::vector<CodecRow> rows = tv::BuildCodecRows(encoders, decoders, groups);
  EXPECT_EQ(Describe(rows), expected);
  // Icons: the encoder's ".ico" beside it with its extension as fall-back; a
  // decoder's first "Decodes" item, ignored or not.
  EXPECT_EQ(rows[2].icon, tv::CodecIcon::EncoderFile);
  // The icon file is the DLL's path with .ico in place of .dll.
  EXPECT_EQ(rows[2].iconFile, L"C:\\p\\encoder\\Flac.ico");
  EXPECT_EQ(rows[2].iconExtension, L".flac");
  EXPECT_EQ(rows[10].icon, tv::CodecIcon::Extension);
  // Row 10 is beta's name row; its icon uses the first Decodes item even though that item is
  // ignored.
  EXPECT_EQ(rows[10].iconExtension, L".b.IGNORE");
  // The first item as given, ".ZZZ", not the first one after sorting, ".aaa".
  EXPECT_EQ(rows[16].iconExtension, L".ZZZ");
  // An install row takes its icon from the group's extension.
  EXPECT_EQ(rows[21].iconExtension, L".ape");
}

// An empty encoder list still gives its category and closing row; ".APE" matches the decoder's
// ".ape" regardless of case, so no install category is added.
TEST(CodecRowsTest, NoInstallSectionWhenEverythingIsHandled) {
  const auto rows = tv::BuildCodecRows({}, {{L"d.dll", L"D", L"", {L".ape"}}}, {{L".APE", L"Monkey", L"u"}});
  const std::vector<std::wstring> expected = {L"T|Codecs Installed|", L"C|Encoders (write)|", L"P||",
                                              L"C|Decoders (read)|", L"P|D|", L"P||.ape|grey"};
  EXPECT_EQ(Describe(rows), expected);
}

// Categories follow two blank lines, rows are name and value joined by two spaces, and rows with
// both empty are left out; install rows show the extension, not the location.
TEST(CodecRowsTest, ClipboardTextFramesCategoriesAndSkipsEmptyRows) {
  const auto rows = tv::BuildCodecRows({{L"e\\Flac.dll", L".flac", L"1.2"}}, {{L"d.dll", L"D", L"7", {L".d"}}},
                                       {{L".ape", L"Monkey", L"u"}});
  EXPECT_EQ(tv::CodecsClipboardText(rows),
            L"Codecs Installed  \r\n"
            L"\r\n\r\nEncoders (write)\r\n"
            L"FLAC  1.2\r\n"
            L"  .flac\r\n"
            L"\r\n\r\nDecoders (read)\r\n"
            L"D  7\r\n"
            L"  .d\r\n"
            L"\r\n\r\nInstall on Demand\r\n"
            L"Monkey  .ape\r\n");
}

}  // namespace
