// The rows of the Audio Properties page: merge of several files, sums and
// format trackers, sizes with compression and "Original Size", units.
#include <gtest/gtest.h>

#include "TvPropRows.h"

namespace {

// A stereo 44.1 kHz 16-bit file whose bit rate is bytes per second times 8. For example, 176400
// gives 1411200.
tv::PropFileFacts Facts(int64_t fileBytes, uint32_t averageBytesPerSecond, int64_t ms) {
  tv::PropFileFacts f;
  f.fileBytes = fileBytes;
  f.averageBytesPerSecond = averageBytesPerSecond;
  f.lengthMs = ms;
  f.bitRate = static_cast<int32_t>(averageBytesPerSecond * 8);
  f.channels = 2;
  f.sampleRate = 44100;
  f.bitsPerSample = 16;
  return f;
}

// Returns the first matching row's value. A missing label records a failure and returns "?", so
// the test goes on.
std::wstring Value(const std::vector<tv::PropRow>& rows, const std::wstring& label) {
  for (const tv::PropRow& row : rows)
    if (row.label == label) return row.value;
  ADD_FAILURE() << "no row " << std::string(label.begin(), label.end());
  return L"?";
}

// oneFileList chooses the single-file layout. The "," thousands separator produces texts such as
// "4,233,000 bytes".
tv::PropViewContext Context(bool one, const std::wstring& path = L"C:\\Music\\Song.wav") {
  tv::PropViewContext c;
  c.oneFileList = one;
  c.path = path;
  c.typeText = L"Wave Sound";
  c.regional.thousandSeparator = L",";
  return c;
}

// The table holds 23 row specs. A one-file context builds all 23, and a multi-file context drops
// the seven one-file rows, leaving 16.
TEST(PropRows, TheLayoutTable) {
  ASSERT_EQ(tv::kPropRowSpecCount, 23u);
  EXPECT_EQ(tv::kPropRowSpecs[4].labelX, -178);  // Disc beside Track
  EXPECT_EQ(tv::kPropRowSpecs[4].y, 37);
  EXPECT_EQ(tv::kPropRowSpecs[7].labelX, 7);  // Rating, left-aligned
  EXPECT_EQ(tv::kPropRowSpecs[22].y, 228);
  tv::clPropTotals none;
  EXPECT_EQ(tv::BuildPropRows(none, Context(true)).size(), 23u);
  const auto many = tv::BuildPropRows(none, Context(false));
  EXPECT_EQ(many.size(), 16u);  // no one-file rows
  EXPECT_EQ(many[9].label, L"Combined Size");
  EXPECT_EQ(many[11].label, L"Combined Length");
  EXPECT_EQ(many[15].label, L"Average Bit Rate");
  // Nothing read: sizes empty, but "Original Size" shows the formatted zero.
  EXPECT_EQ(Value(many, L"Combined Size"), L"");
  EXPECT_EQ(Value(many, L"Original Size"), L"0 bytes");
  EXPECT_EQ(Value(many, L"Channels"), L"");
}

// "Artist" and "ARTIST" with equal values merge to "Band". Titles that differ, and an Album only
// the second file has, both become <different>. The empty Year value counts as absent in both
// files.
TEST(PropRows, TwoFilesMergeToDifferent) {
  tv::clPropTotals totals;
  tv::PropFileFacts a = Facts(1000, 176400, 1000), b = Facts(1000, 176400, 1000);
  a.tags.Add(L"Artist", L"Band");
  a.tags.Add(L"Title", L"One");
  a.tags.Add(L"Composer", L"Someone");
  b.tags.Add(L"ARTIST", L"Band");
  b.tags.Add(L"Title", L"Two");
  b.tags.Add(L"Album", L"Only Second");
  b.tags.Add(L"Year", L"");  // empty values take no part
  totals.AddFile(a, false);
  totals.AddFile(b, false);
  const auto rows = tv::BuildPropRows(totals, Context(false));
  EXPECT_EQ(Value(rows, L"Artist"), L"Band");
  EXPECT_EQ(Value(rows, L"Title"), L"<different>");
  EXPECT_EQ(Value(rows, L"Album"), L"<different>");
  EXPECT_EQ(Value(rows, L"Composer"), L"");  // not merged
  EXPECT_EQ(Value(rows, L"Year"), L"");
}

// Unlike Album above, here the tag exists only in the first file, and it is written in lower case.
// It still becomes <different>.
TEST(PropRows, ATagOnlyTheFirstFileHasBecomesDifferent) {
  tv::clPropTotals totals;
  tv::PropFileFacts a = Facts(1000, 176400, 1000), b = Facts(1000, 176400, 1000);
  a.tags.Add(L"genre", L"Jazz");
  totals.AddFile(a, false);
  totals.AddFile(b, false);
  EXPECT_EQ(Value(tv::BuildPropRows(totals, Context(false)), L"Genre"), L"<different>");
}

// Decoded bytes are bytes per second times seconds: 176400 * 2 = 352800, plus 88200 * 1. The
// average bit rate is the mean of 1411200 and 705600, which is 1058400 and is shown as "1,058
// kbps". The lengths add up to 3 seconds, and the differing channel counts become <different>.
TEST(PropRows, FormatTrackersAndSums) {
  tv::clPropTotals totals;
  tv::PropFileFacts a = Facts(100000, 176400, 2000), b = Facts(50000, 88200, 1000);
  b.channels = 1;
  totals.AddFile(a, false);
  totals.AddFile(b, false);
  const auto rows = tv::BuildPropRows(totals, Context(false));
  EXPECT_EQ(Value(rows, L"Channels"), L"<different>");
  EXPECT_EQ(Value(rows, L"Sample Rate"), L"44.1 KHz\r");
  EXPECT_EQ(Value(rows, L"Sample Size"), L"16 bit");
  EXPECT_EQ(Value(rows, L"Combined Length"), L"3 seconds");
  EXPECT_EQ(totals.decodedBytes, 352800 + 88200);
  EXPECT_EQ(totals.AverageBitRate(), (1411200 + 705600) / 2);
  EXPECT_EQ(Value(rows, L"Average Bit Rate"), L"1,058 kbps");  // never a note for several files
}

// The floating-point wording appears only when every added file has the flag. One integer file
// among two reduces it to "32 bit".
TEST(PropRows, FloatFlagNeedsEveryFile) {
  tv::clPropTotals one;
  tv::PropFileFacts f = Facts(1000, 352800, 1000);
  f.bitsPerSample = 32;
  f.floatingPoint = true;
  one.AddFile(f, true);
  EXPECT_EQ(Value(tv::BuildPropRows(one, Context(true)), L"Sample Size"), L"32 bit floating point");
  tv::clPropTotals two;
  tv::PropFileFacts g = f;
  g.floatingPoint = false;
  two.AddFile(f, false);
  two.AddFile(g, false);
  EXPECT_EQ(Value(tv::BuildPropRows(two, Context(false)), L"Sample Size"), L"32 bit");
}

// The first argument is the size and the second the original. 423360 / 4233600 is 10% and 10 to 1,
// while 1693440 is 40% and 2.5 to 1. A zero size gives no text, and the decimal separator comes
// from the regional settings.
TEST(PropRows, CompressionExamples) {
  const tv::RegionalSettings regional;
  EXPECT_EQ(tv::CompressionPart(423360, 4233600, regional), L"  (10% of original, 10 to 1 compression)");
  EXPECT_EQ(tv::CompressionPart(1693440, 4233600, regional), L"  (40% of original, 2.5 to 1 compression)");
  EXPECT_EQ(tv::CompressionPart(4233600, 4233600, regional), L"  (100% of original, 1 to 1 compression)");
  EXPECT_EQ(tv::CompressionPart(0, 4233600, regional), L"");
  tv::RegionalSettings comma;
  comma.decimalSeparator = L",";
  EXPECT_EQ(tv::CompressionPart(1693440, 4233600, comma), L"  (40% of original, 2,5 to 1 compression)");
}

// OriginalSizeOf(file, decoded): a file 600 bytes smaller than the decoded size keeps the file
// size, one 1024 bytes smaller uses the decoded size, and a larger decoded size is taken as it is.
TEST(PropRows, OriginalSizeRule) {
  EXPECT_EQ(tv::OriginalSizeOf(4233600, 4233000), 4233000);  // 600 bytes smaller: the file size
  EXPECT_EQ(tv::OriginalSizeOf(4233600, 4232576), 4233600);  // 1024 smaller: the decoded size
  EXPECT_EQ(tv::OriginalSizeOf(1000, 5000), 5000);
  tv::clPropTotals totals;
  // The decoded size is 4233600 bytes for one second and the file is 4233000 bytes, so Original
  // Size is the file size. The Size row's ratio is 4233000 / 4233600, about 99.99%, which shows as
  // 99% and 1.0 to 1.
  totals.AddFile(Facts(4233000, 4233600, 1000), true);
  tv::PropViewContext c = Context(true);
  c.units.fileSize = 3;
  const auto rows = tv::BuildPropRows(totals, c);
  EXPECT_EQ(Value(rows, L"Original Size"), L"4,233,000 bytes");
  EXPECT_EQ(Value(rows, L"Size"), L"4,233,000 bytes  (99% of original, 1.0 to 1 compression)");
}

TEST(PropRows, UnitsChangeTheTexts) {
  tv::clPropTotals totals;
  // 3725250 ms is 1 h 2 min 5.25 s. 4718592 bytes divided by 1024 is 4608 KB. The 176400 B/s bit
  // rate gives 1411200 bit/s, which carries the CD note.
  totals.AddFile(Facts(4718592, 176400, 3725250), true);
  tv::PropViewContext c = Context(true);
  c.units.time = 4;  // shown as style 0: fractions of a second allowed
  c.units.freq = 1;
  c.units.fileSize = 2;
  auto rows = tv::BuildPropRows(totals, c);
  EXPECT_EQ(Value(rows, L"Length"), L"1 hour 2 minutes");
  tv::clPropTotals short_;
  short_.AddFile(Facts(1000, 176400, 1500), true);
  EXPECT_EQ(Value(tv::BuildPropRows(short_, c), L"Length"), L"1.5 seconds");  // style 0, not 4
  EXPECT_EQ(Value(rows, L"Sample Rate"), L"44,100 Hz\r");
  EXPECT_EQ(Value(rows, L"Size").substr(0, 8), L"4,608 KB");
  EXPECT_EQ(Value(rows, L"Bit Rate"), L"1,411 kbps  (CD)");
  EXPECT_EQ(Value(rows, L"Channels"), L"2  (stereo)");
  c.units.time = 1;
  rows = tv::BuildPropRows(totals, c);
  // Time style 1 shows the same length as h:mm:ss with the fraction dropped.
  EXPECT_EQ(Value(rows, L"Length"), L"1:02:05");
}

TEST(PropRows, OneFileExtras) {
  tv::clPropTotals totals;
  tv::PropFileFacts f = Facts(1000, 176400, 1000);
  f.properties.Add(L"Encoder", L"Reference Encoder");
  f.properties.Add(L"Audio Quality", L"Lossless");
  f.tags.Add(L"Composer", L"Someone");
  totals.AddFile(f, true);
  // A one-file context shows the file's extra properties and its Composer tag. The File row
  // removes only the last extension of "My.Song.wav", and the Type row adds that extension in
  // brackets.
  const auto rows = tv::BuildPropRows(totals, Context(true, L"C:\\Music\\My.Song.wav"));
  EXPECT_EQ(Value(rows, L"Encoder"), L"Reference Encoder");
  EXPECT_EQ(Value(rows, L"Audio Quality"), L"Lossless");
  EXPECT_EQ(Value(rows, L"Composer"), L"Someone");
  EXPECT_EQ(Value(rows, L"File"), L"My.Song");
  EXPECT_EQ(Value(rows, L"Type"), L"Wave Sound    [.wav]");
}

}  // namespace
