// TipfetchInfo.exe as a real process: every request kind on real request
// files, with the reference WAVE decoder and the test decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "HelperFixture.h"
#include "TvAudioInfoAnswer.h"
#include "TvInfoRequest.h"
#include "TvPopupLabelGdi.h"
#include "TvRegistry.h"
#include "TvTagBlock.h"
#include "TvWaveFormatRecord.h"

using namespace tv;
using namespace tvtest;

namespace {

// Splits only at '\r'. A text ending in '\r' yields a final empty line, and a text without '\r'
// yields one line, e.g. "a\rb\r" gives {"a", "b", ""}. The line counts asserted below depend on
// this.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (;;) {
    size_t cr = text.find(L'\r', start);
    lines.push_back(text.substr(start, cr == std::wstring::npos ? std::wstring::npos : cr - start));
    if (cr == std::wstring::npos) break;
    start = cr + 1;
  }
  return lines;
}

// The helper writes its pop-up answer back into the request file; this reads that file and decodes
// it as UTF-16.
std::wstring Utf16Answer(const std::wstring& path) {
  std::vector<uint8_t> bytes = ReadFileData(path);
  return ReadPopupAnswerUtf16(bytes.data(), bytes.size());
}

// The label part of a line (up to and including its tab) is padded past the
// pop-up column: without its last space it fits, with it it does not.
void ExpectPaddedLabel(const std::wstring& line, const std::wstring& name) {
  // A name of one space stands for a continuation line of a multi-line value, whose head is four
  // spaces; every other line starts "Name : ".
  std::wstring head = name == L" " ? L"    " : name + L" : ";
  ASSERT_EQ(0u, line.compare(0, head.size(), head)) << Narrow(line);
  clGdiTextWidth width;
  int headWidth = 0;
  // When GDI measuring works and the head alone is wider than the column, the line is expected to
  // carry no tab at all.
  if (width.Usable() && width.Measure(head, &headWidth) && headWidth > width.ColumnWidth()) {
    EXPECT_EQ(std::wstring::npos, line.find(L'\t')) << "a label wider than the column is not padded";
    return;
  }
  size_t tab = line.find(L'\t');
  ASSERT_NE(std::wstring::npos, tab) << Narrow(line);
  std::wstring label = line.substr(0, tab);
  // Only spaces may stand between the head and the tab.
  EXPECT_EQ(std::wstring::npos, label.find_first_not_of(L' ', head.size())) << Narrow(line);
  // Without usable measuring, only the shape of the line is checked.
  if (!width.Usable()) return;
  int full = 0, shorter = 0;
  ASSERT_TRUE(width.Measure(label, &full));
  ASSERT_TRUE(width.Measure(label.substr(0, label.size() - 1), &shorter));
  EXPECT_GT(full, width.ColumnWidth()) << Narrow(line);
  EXPECT_LE(shorter, width.ColumnWidth()) << Narrow(line);
}

// The value of a line: after the tab, or after " : " for a label wider than the column.
std::wstring ValueOf(const std::wstring& line) {
  // For example "Size : x" with no tab gives "x", and a line with neither a tab nor " : " is
  // returned whole.
  size_t tab = line.find(L'\t');
  if (tab != std::wstring::npos) return line.substr(tab + 1);
  size_t colon = line.find(L" : ");
  return colon == std::wstring::npos ? line : line.substr(colon + 3);
}

// Pop-up requests on the test decoder: TestAudio writes a file the decoder reads, and Ask runs one
// pop-up request on it and returns the answer.
class PopupRequest : public HelperTest {
 protected:
  // A test-decoder file of 1 s at 44 100 Hz stereo, 128 kbps, with tags in its side file.
  std::wstring TestAudio(const std::vector<clTagElement>& tags) {
    std::wstring audio = folder_.Data(L"song.tvt");
    WriteFileBytes(audio, TextBytes("TVTEST rate=44100 channels=2 bits=16 ms=1000 bitrate=128000\r\n"));
    // The side file is written only when there are tags, so an empty list leaves the decoder with
    // no tag block.
    if (!tags.empty()) WriteFileBytes(audio + L".tvtags", WriteTagBlock(tags));
    return audio;
  }
  // lineEnd is appended to the path inside the request, to check that a trailing line end is not
  // taken as part of the path.
  std::wstring Ask(const std::wstring& audio, const std::wstring& lineEnd = L"") {
    std::wstring request = folder_.Data(L"request.tmp");
    WriteFileBytes(request, PathRequestBytes(audio + lineEnd));
    // The helper overwrites the request file with its answer, which Ask then reads back from the
    // same file.
    HelperRun run = folder_.Run(L" --Tipfetch=\"" + request + L"\"");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(0u, run.exitCode);
    return Utf16Answer(request);
  }
};

}  // namespace

// Waits for a dialog-class window with the helper's title, at most 600 × 50 ms = 30 s.
TEST_F(HelperTest, NoArgumentsShowsTheMessageBoxAndExitsZero) {
  std::unique_ptr<clChild> process = folder_.Start(L"", 30000);
  ASSERT_TRUE(process->Started());
  HWND box = nullptr;
  for (int i = 0; i < 600 && !box; ++i) {  // a safety limit, not a timing check
    box = FindWindowW(L"#32770", L"TipfetchInfo");
    if (!box) Sleep(50);
  }
  ASSERT_NE(nullptr, box) << "no message box appeared";
  std::wstring shown;
  // The callback gets the address of shown through the LPARAM and stores the text of the matching
  // child window.
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        if (std::wstring(text) == L"This application is not designed to run on its own")
          *reinterpret_cast<std::wstring*>(found) = text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(L"This application is not designed to run on its own", shown);
  // Pressing OK is what lets the helper end; it must then exit with 0.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  const ChildResult end = process->Finish();
  ASSERT_TRUE(end.finished);
  EXPECT_EQ(0u, end.exitCode);
}

TEST_F(HelperTest, NamedRequestWithoutValueDoesNothingAndShowsNothing) {
  // Covers single and double dashes, an empty quoted value and the underscored option name.
  for (const wchar_t* arguments : {L"-Tipfetch=", L"--GetAudioInf=", L"-SetTags=\"\"", L"-edit_tags="}) {
    HelperRun run = folder_.Run(arguments, 30000);  // a box would hold the helper until the limit
    EXPECT_TRUE(run.finished) << Narrow(arguments);
    EXPECT_EQ(0u, run.exitCode);
  }
}

TEST_F(HelperTest, RequestFileThatCannotBeOpenedEndsQuietly) {
  folder_.AddDecoder(L"decoder\\WAVE.dll");
  const std::wstring nowhere = folder_.Path() + L"no such folder\\r.tmp";
  for (const wchar_t* option : {L"-Tipfetch", L"-GetAudioInf", L"-GetAudioExts", L"-SetTags", L"-DelTagElements"}) {
    HelperRun run = folder_.Run(std::wstring(option) + L"=\"" + nowhere + L"\"", 30000);
    EXPECT_TRUE(run.finished) << Narrow(option);
    EXPECT_EQ(0u, run.exitCode);
  }
  EXPECT_FALSE(tvtest::FileExists(nowhere));
}

TEST_F(PopupRequest, DefaultLayoutWithDecoderElementsAndTagsInStandardOrder) {
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  // Of these properties, only Sample Rate and Channels appear in the expected lines, as a group of
  // their own between blank lines.
  SetKnob(tvknob::kDecoder, tvknob::kProperties, L"Sample Rate=44100|Channels=2|Encoder=x");
  // The tags are given out of order. The expected order is ARTIST, Title, Comment, Album Gain,
  // Zebra, with replaygain_album_gain shown as "Album Gain".
  std::wstring audio = TestAudio({{L"Zebra", L"z", {}},
                                  {L"Title", L"The Title", {}},
                                  {L"replaygain_album_gain", L"-3 dB", {}},
                                  {L"Comment", L"one\r\ntwo\r\nthree", {}},
                                  {L"ARTIST", L"The Artist", {}}});
  std::vector<std::wstring> lines = Lines(Ask(audio));
  // The groups are: file lines, decoder lines, decoder properties, then tags, with "" for each
  // blank separator. The two " " entries are Comment's second and third lines.
  const std::vector<std::wstring> names = {L"Type", L"Size", L"", L"Length", L"Channels", L"Sample Rate",
                                           L"Sample Size", L"Bit Rate", L"", L"Sample Rate", L"Channels", L"",
                                           L"ARTIST", L"Title", L"Comment", L" ", L" ", L"Album Gain", L"Zebra"};
  // The two extra lines are the separator and the product line.
  ASSERT_EQ(names.size() + 2, lines.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty())
      EXPECT_EQ(L"", lines[i]) << i;
    else
      ExpectPaddedLabel(lines[i], names[i]);
  }
  // The Type value ends in four spaces and the bracketed extension, exactly 10 characters.
  EXPECT_EQ(L"    [.tvt]", ValueOf(lines[0]).substr(ValueOf(lines[0]).size() - 10));
  EXPECT_NE(std::wstring::npos, lines[1].find(L"% of original, ")) << Narrow(lines[1]);
  EXPECT_NE(std::wstring::npos, lines[1].find(L" to 1 compression)")) << Narrow(lines[1]);
  EXPECT_EQ(L"2  (stereo)", ValueOf(lines[4]));
  // 44100 Hz is written as "44.1 KHz".
  EXPECT_EQ(L"44.1 KHz", ValueOf(lines[5]));
  EXPECT_EQ(L"16 bit", ValueOf(lines[6]));
  EXPECT_EQ(L"128 kbps", ValueOf(lines[7]));
  EXPECT_EQ(L"44100", ValueOf(lines[9]));
  EXPECT_EQ(L"The Artist", ValueOf(lines[12]));
  EXPECT_EQ(L"one", ValueOf(lines[14]));
  EXPECT_EQ(L"two", ValueOf(lines[15]));
  EXPECT_EQ(L"three", ValueOf(lines[16]));
  EXPECT_EQ(L"-3 dB", ValueOf(lines[17]));
  EXPECT_EQ(L"______________________", lines[names.size()]);
  EXPECT_EQ(L"          Tonvera", lines[names.size() + 1]);
}

// Tests that the pop-up settings filter the lines and cut a long file name. The name is 80
// letters, a to z repeated, so each cut point can be seen.
TEST_F(PopupRequest, SettingsFilterTheLinesAndCutALongFileName) {
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  std::wstring name;
  for (int i = 0; i < 80; ++i) name += wchar_t(L'a' + i % 26);
  std::wstring audio = folder_.Data(name + L".tvt");
  WriteFileBytes(audio, TextBytes("TVTEST ms=500\r\n"));
  WriteFileBytes(audio + L".tvtags", WriteTagBlock({{L"Lyrics", L"la", {}}, {L"Artist", L"A", {}}}));
  // Registry list values are separated by '\r'.
  RegWriteString(Settings(), L"PopupAllowed", L"File\r_IDTAG_INC_LYRICS");
  RegWriteString(Settings(), L"PopupExclude", L"EXCLUDE_ALL_SPECIFIC\rEXCLUDE_TAGS_NONSTANDARD\rEXCLUDE_Tv");
  RegWriteDword(Settings(), L"PopupMaxLen", 10);  // acts as 60
  std::vector<std::wstring> lines = Lines(Ask(audio));
  // The lines are File, two blank lines, Artist, Lyrics and the empty line after the final '\r'.
  // Artist comes before Lyrics even though Lyrics was written first.
  ASSERT_EQ(6u, lines.size());
  ExpectPaddedLabel(lines[0], L"File");
  // The first 26 characters, "..." and the last 29 give 58 characters out of the 80; the ".tvt"
  // extension does not appear in the value.
  EXPECT_EQ(name.substr(0, 26) + L"..." + name.substr(80 - 29), ValueOf(lines[0]));
  EXPECT_EQ(L"", lines[1]);
  EXPECT_EQ(L"", lines[2]);
  EXPECT_EQ(L"A", ValueOf(lines[3]));
  EXPECT_EQ(L"la", ValueOf(lines[4]));
  EXPECT_EQ(L"", lines[5]);  // the text ends with its last line's "\r": no product line
}

TEST_F(PopupRequest, WaveFileThroughTheReferenceDecoder) {
  folder_.AddDecoder(L"decoder\\WAVE.dll");
  std::wstring audio = folder_.Data(L"tone.wav");
  ASSERT_TRUE(WriteFileBytes(audio, SilentWave(2000)));
  ASSERT_TRUE(TagWaveFile(audio, {{L"ARTIST", L"Wave Artist", {}}, {L"TITLE", L"Wave Title", {}}}));
  std::wstring text = Ask(audio, L"\r\n");  // a line end after the path is not part of it
  std::vector<std::wstring> lines = Lines(text);
  ASSERT_GE(lines.size(), 6u) << Narrow(text);
  ExpectPaddedLabel(lines[0], L"Type");
  EXPECT_EQ(L"    [.wav]", lines[0].substr(lines[0].size() - 10));
  // SilentWave(2000) lasts 2000 ms, shown as "2 seconds".
  EXPECT_NE(std::wstring::npos, text.find(L"\t2 seconds\r")) << Narrow(text);
  EXPECT_NE(std::wstring::npos, text.find(L"\tWave Artist\r")) << Narrow(text);
  // ARTIST is listed before TITLE.
  EXPECT_LT(text.find(L"\tWave Artist\r"), text.find(L"\tWave Title\r"));
  EXPECT_EQ(L"          Tonvera", lines.back());
}

TEST_F(PopupRequest, FileNoDecoderTakesLeavesTheRequestEmpty) {
  folder_.AddDecoder(L"decoder\\WAVE.dll");
  std::wstring audio = folder_.Data(L"notes.xyz");
  WriteFileBytes(audio, TextBytes("text"));
  // No decoder takes the extension: the request file is kept but emptied.
  EXPECT_EQ(L"", Ask(audio));
  EXPECT_TRUE(tvtest::FileExists(folder_.Data(L"request.tmp")));
  EXPECT_TRUE(ReadFileData(folder_.Data(L"request.tmp")).empty());
}

TEST_F(PopupRequest, TempFormTakesAnAnsiPathAndAnswersInUtf8) {
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  std::wstring audio = TestAudio({{L"Title", L"Caf\x00e9", {}}});
  std::wstring request = folder_.Data(L"tempf.tmp");
  WriteFileBytes(request, TempFRequestBytes(std::string(audio.begin(), audio.end())));
  // This form puts the request path straight after "<tempF>", with no "=" and no quotes.
  ASSERT_TRUE(folder_.Run(L"<tempF>" + request).finished);
  std::vector<uint8_t> answer = ReadFileData(request);
  ASSERT_FALSE(answer.empty());
  // The answer ends in one 0 byte, which is removed before searching.
  EXPECT_EQ(0, answer.back());
  std::string utf8(answer.begin(), answer.end() - 1);
  // The title's U+00E9 appears as the UTF-8 bytes C3 A9.
  EXPECT_NE(std::string::npos, utf8.find("\tCaf\xC3\xA9\r"));
  EXPECT_NE(std::string::npos, utf8.find("          Tonvera"));

  WriteFileBytes(request, std::vector<uint8_t>(100, 'x'));  // shorter than 260 bytes
  ASSERT_TRUE(folder_.Run(L"<tempF>" + request).finished);
  EXPECT_TRUE(tvtest::FileExists(request));
  // A request shorter than the 260 bytes the form needs is answered by emptying the file.
  EXPECT_TRUE(ReadFileData(request).empty());
}

TEST_F(HelperTest, AudioInfoOfATaggedWaveFile) {
  folder_.AddDecoder(L"decoder\\WAVE.dll");
  std::wstring audio = folder_.Data(L"tone.wav");
  // Silent 44 100 Hz stereo 16-bit PCM: 44100 × 2 × 16 = 1 411 200 bit/s, the value checked below.
  ASSERT_TRUE(WriteFileBytes(audio, SilentWave(1500)));
  ASSERT_TRUE(TagWaveFile(audio, {{L"ARTIST", L"Wave Artist", {}}}));
  std::wstring request = folder_.Data(L"info.tmp");
  WriteFileBytes(request, PathRequestBytes(audio));
  ASSERT_TRUE(folder_.Run(L" -GetAudioInf=\"" + request + L"\"").finished);

  std::vector<uint8_t> bytes = ReadFileData(request);
  AudioInfoAnswer answer;
  ASSERT_TRUE(ReadAudioInfoAnswer(bytes.data(), bytes.size(), answer)) << bytes.size();
  std::vector<clTagElement> tags;
  ASSERT_TRUE(ReadTagBlock(answer.tagBlock.data(), int64_t(answer.tagBlock.size()), tags));
  ASSERT_FALSE(tags.empty());
  EXPECT_TRUE(tags[0].name == L"ARTIST" || tags[0].name == L"Artist") << Narrow(tags[0].name);
  EXPECT_EQ(L"Wave Artist", tags[0].value);
  EXPECT_FALSE(answer.propertyBlock.empty());

  TvWaveFormatRecord format;
  // The answer's audio bytes begin with a format record, in which format tag 1 is PCM.
  std::memcpy(&format, answer.audio, sizeof format);
  EXPECT_EQ(1, format.formatTag);
  EXPECT_EQ(2, format.channels);
  EXPECT_EQ(44100u, format.samplesPerSec);
  int32_t bitRate;
  int64_t lengthMs, sourceBytes;
  // After the record come the bit rate at offset 40, the length in ms at 44 and the source size at
  // 52, read in host byte order.
  std::memcpy(&bitRate, answer.audio + 40, 4);
  std::memcpy(&lengthMs, answer.audio + 44, 8);
  std::memcpy(&sourceBytes, answer.audio + 52, 8);
  EXPECT_EQ(1411200, bitRate);
  EXPECT_EQ(1500, lengthMs);
  // The source size is the whole file, header and tags included.
  EXPECT_EQ(int64_t(ReadFileData(audio).size()), sourceBytes);
}

TEST_F(HelperTest, AudioInfoWithoutTagBlockHasAZeroCount) {
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  std::wstring audio = folder_.Data(L"a.tvt");
  WriteFileBytes(audio, TextBytes("TVTEST ms=250"));
  WriteFileBytes(audio + L".tvtags", std::string());  // the decoder gives a block of size 0
  std::wstring request = folder_.Data(L"info.tmp");
  WriteFileBytes(request, PathRequestBytes(audio + L"\r\n"));
  // The option name is accepted in lower case too.
  ASSERT_TRUE(folder_.Run(L"--getaudioinf=\"" + request + L"\"").finished);
  std::vector<uint8_t> bytes = ReadFileData(request);
  ASSERT_GE(bytes.size(), 8u);
  // "IDTG" followed by a zero 32-bit count marks an empty tag block.
  EXPECT_EQ(0, std::memcmp(bytes.data(), "IDTG\0\0\0\0", 8));
  AudioInfoAnswer answer;
  EXPECT_TRUE(ReadAudioInfoAnswer(bytes.data(), bytes.size(), answer));
}

TEST_F(HelperTest, ExtensionListOfEveryDecoder) {
  folder_.AddDecoder(L"decoder\\WAVE.dll");
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  // Neither the incomplete decoder, a directory named like a library, nor a non-library file adds
  // any extension.
  folder_.AddDecoder(L"testplugins\\incomplete\\decoder\\tvtest_dec_nosetposition.dll");  // does not count as loaded
  CreateDirectoryW((folder_.Path() + L"decoder\\folder.dll").c_str(), nullptr);
  WriteFileBytes(folder_.Path() + L"decoder\\broken.dll", TextBytes("not a library"));
  std::wstring answerFile = folder_.Data(L"exts.tmp");
  ASSERT_TRUE(folder_.Run(L"--GetAudioExts=\"" + answerFile + L"\"").finished);
  std::vector<uint8_t> bytes = ReadFileData(answerFile);
  std::vector<std::wstring> list;
  ASSERT_TRUE(ReadExtensionList(bytes.data(), bytes.size(), list));
  // Sorted because the helper's decoder order is not fixed here.
  std::sort(list.begin(), list.end());
  EXPECT_EQ((std::vector<std::wstring>{L".bwf", L".tvt", L".tvtone", L".wav"}), list);
}

TEST_F(HelperTest, ExtensionListWithoutDecodersIsFourZeroBytes) {
  std::wstring answerFile = folder_.Data(L"exts.tmp");
  WriteFileBytes(answerFile, TextBytes("old content"));
  ASSERT_TRUE(folder_.Run(L"-GetAudioExts=\"" + answerFile + L"\"").finished);
  // Any old content is replaced by a zero 32-bit count.
  EXPECT_EQ(std::vector<uint8_t>(4, 0), ReadFileData(answerFile));
}

TEST_F(HelperTest, ExtensionListOfADecoderThatNeverEndsIsBounded) {
  folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
  // With "endless" the decoder keeps reporting extensions; the list must stop at
  // kMaxExtensionsPerDecoder and start with ".e0".
  SetKnob(tvknob::kDecoder, tvknob::kMisbehave, L"endless");
  std::wstring answerFile = folder_.Data(L"exts.tmp");
  HelperRun run = folder_.Run(L"-GetAudioExts=\"" + answerFile + L"\"");
  ASSERT_TRUE(run.finished);
  std::vector<uint8_t> bytes = ReadFileData(answerFile);
  std::vector<std::wstring> list;
  ASSERT_TRUE(ReadExtensionList(bytes.data(), bytes.size(), list));
  ASSERT_EQ(size_t(kMaxExtensionsPerDecoder), list.size());
  EXPECT_EQ(L".e0", list.front());
}

namespace {

// Tag requests on the test decoder: the knob makes it log its calls to calls.log, and song.tvt is
// the file named in each request.
class TagRequest : public HelperTest {
 protected:
  void SetUp() override {
    HelperTest::SetUp();
    folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll");
    log_ = folder_.Data(L"calls.log");
    SetKnob(tvknob::kDecoder, tvknob::kLog, log_.c_str());
    audio_ = folder_.Data(L"song.tvt");
    WriteFileBytes(audio_, TextBytes("TVTEST ms=100"));
  }
  std::string Log() {
    std::vector<uint8_t> bytes = ReadFileData(log_);
    return std::string(bytes.begin(), bytes.end());
  }
  // Writes the bytes to tags.tmp and passes its quoted path after the option; every run must end
  // with exit code 0.
  void Request(const wchar_t* option, const std::vector<uint8_t>& bytes) {
    std::wstring request = folder_.Data(L"tags.tmp");
    WriteFileBytes(request, bytes);
    HelperRun run = folder_.Run(std::wstring(option) + L"=\"" + request + L"\"");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(0u, run.exitCode);
  }
  std::wstring log_, audio_;
};

}  // namespace

TEST_F(TagRequest, DeleteNamedTagsOrAll) {
  DelTagRequest named;
  named.path = audio_;
  named.names = {L"ARTIST", L"ALBUM"};
  Request(L"-DelTagElements", DelTagRequestBytes(named));
  // The decoder logs each delete as the path followed by the names joined with "|".
  EXPECT_NE(std::string::npos, Log().find("DeleteATag path=" + Narrow(audio_) + " names=ARTIST|ALBUM")) << Log();

  DelTagRequest all;
  all.path = audio_;
  all.all = true;
  Request(L"-DelTagElements", DelTagRequestBytes(all));
  EXPECT_NE(std::string::npos, Log().find("names=(all)")) << Log();
}

TEST_F(TagRequest, MalformedDeleteRequestsDoNothing) {
  // The cases are: empty, a path only, a path with a line end but no names, names with no path,
  // and a single byte.
  const std::vector<std::vector<uint8_t>> requests = {
      {},
      PathRequestBytes(audio_),
      PathRequestBytes(audio_ + L"\r\n"),
      PathRequestBytes(L"\r\nARTIST"),
      {0x41},
  };
  for (const auto& bytes : requests) Request(L"-DelTagElements", bytes);
  DeleteFileW(folder_.Data(L"tags.tmp").c_str());
  // A request file that does not exist is not created by this option.
  HelperRun run = folder_.Run(L"-DelTagElements=\"" + folder_.Data(L"tags.tmp") + L"\"");  // missing file
  EXPECT_TRUE(run.finished);
  EXPECT_FALSE(tvtest::FileExists(folder_.Data(L"tags.tmp")));
  EXPECT_EQ(std::string::npos, Log().find("DeleteATag")) << Log();
}

TEST_F(TagRequest, SetTagsWritesTheBlockThroughTheDecoder) {
  SetTagsRequest request;
  request.tagBlock = WriteTagBlock({{L"TITLE", L"New", {}}});
  request.path = audio_;
  Request(L"--SetTags", SetTagsRequestBytes(request));
  EXPECT_EQ(request.tagBlock, ReadFileData(audio_ + L".tvtags"));
}

TEST_F(TagRequest, MalformedSetTagsRequestsChangeNothing) {
  SetTagsRequest request;
  request.tagBlock = WriteTagBlock({{L"TITLE", L"New", {}}});
  request.path = audio_;
  const std::vector<uint8_t> good = SetTagsRequestBytes(request);
  // A request is the 4-byte count, the tag block, a 4-byte marker, then the path; the marker
  // therefore starts at 4 + block size.
  const size_t marker = 4 + request.tagBlock.size();
  std::vector<std::vector<uint8_t>> requests;
  // Copies the good request and changes one byte.
  auto changed = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  requests.push_back(changed(marker, 0x34));              // marker wrong by one
  // The count is little-endian, so 0x7F in its top byte makes it at least 0x7F000000 = 2 130 706
  // 432.
  requests.push_back(changed(3, 0x7F));                   // count far beyond ten million
  requests.push_back(changed(0, uint8_t(good[0] + 2)));   // count beyond the block
  requests.push_back({good.begin(), good.begin() + 10});  // short
  requests.push_back({good.begin(), good.begin() + long(marker + 4)});  // no path
  requests.push_back({0, 0, 0, 0});
  for (const auto& bytes : requests) Request(L"-SetTags", bytes);
  // No malformed request may create the side file or reach the decoder's set call.
  EXPECT_FALSE(tvtest::FileExists(audio_ + L".tvtags"));
  EXPECT_EQ(std::string::npos, Log().find("Set IDTags")) << Log();
}

TEST_F(HelperTest, EditTagsCallsTheEditorBesideTheHelper) {
  std::wstring log = folder_.Data(L"editor.log");
  SetEnvironmentVariableW(L"TV_FAKE_TVXSHELL_LOG", log.c_str());
  // The list file is never created; the helper only passes its path on to the editor.
  const std::wstring listFile = L"C:\\some where\\list 1.tmp";

  // Without TvxShell.dll beside the helper, nothing is called.
  HelperRun run = folder_.Run(L"-edit_tags=\"" + listFile + L"\"");  // no library: nothing happens
  EXPECT_TRUE(run.finished);
  EXPECT_FALSE(tvtest::FileExists(log));

  // This copy of the library does not lead to a call, so the log stays absent.
  ASSERT_TRUE(folder_.Copy(L"testplugins\\infohelper\\noexport\\TvxShell.dll", L"TvxShell.dll"));
  EXPECT_TRUE(folder_.Run(L"-edit_tags=\"" + listFile + L"\"").finished);
  EXPECT_FALSE(tvtest::FileExists(log));

  ASSERT_TRUE(folder_.Copy(L"testplugins\\infohelper\\editor\\TvxShell.dll", L"TvxShell.dll"));
  // A space instead of "=" also works, and the editor logs the path it received as UTF-16.
  EXPECT_TRUE(folder_.Run(L"-edit_tags \"" + listFile + L"\"").finished);
  std::vector<uint8_t> bytes = ReadFileData(log);
  EXPECT_EQ(listFile, std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2));
}
