// Whole conversions: Rendermill.exe as a real child process in a program
// folder of its own, with the test plug-ins, real files and real pipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunSupport.h"

using namespace runtest;
using namespace tvtest;

namespace {

// 1000 ms of 16-bit stereo at 1000 Hz: 4000 bytes in four blocks of 1000.
const char kShortSource[] = "TVTEST rate=1000 channels=2 bits=16 ms=1000 block_ms=250";
// 1000 ms at 1000 Hz is 1000 frames of 2 channels times 2 bytes, so 4000 bytes.
const size_t kShortBytes = 4000;
const char kOldBytes[] = "the destination as it was before the run";

// Paths go in double quotes so each stays one argument on the command line.
std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// Deletes the registry values named after the extensions these tests use, including '.' for a file
// with none, so a value left by one test cannot steer the next; a key that cannot be opened means
// nothing is cleared.
void ClearDecoderCache() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\DecoderCache", 0, KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return;
  for (const wchar_t* value : {L".tvt", L".abc", L"."}) RegDeleteValueW(key, value);
  RegCloseKey(key);
}

class ConversionRun : public ::testing::Test {
 protected:
  // Knobs and the cache are cleared first, SetLogKnobs sends the test plug-ins' calls to
  // calls.log, and temporary_ is the name the engine gives the encoder when the destination
  // already exists.
  void SetUp() override {
    ClearKnobs();
    ClearDecoderCache();
    ASSERT_TRUE(folder_.Ready());
    folder_.SetLogKnobs();
    source_ = folder_.MakeSource(L"a.tvt", kShortSource);
    destination_ = folder_.Work(L"out.tvo");
    temporary_ = destination_ + L".tmp.tvo";
  }
  void TearDown() override {
    ClearKnobs();
    ClearDecoderCache();
  }

  std::wstring Arguments(const std::wstring& extra = L"") const {
    return L"-infile=" + Quoted(source_) + L" -outfile=" + Quoted(destination_) + L" -convert_to=tvtest" + extra;
  }
  // Takes options by value so the caller's input pipe, input file and whileRunning survive while
  // program and arguments are overwritten.
  ChildResult Run(const std::wstring& arguments, ChildOptions options = ChildOptions()) {
    options.program = folder_.Program();
    options.arguments = arguments;
    ChildResult r = RunChild(options);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);  // always 0: failure is told by error lines
    return r;
  }
  // The same options through a command file (UTF-16LE), as the front end runs it.
  ChildResult RunWithCommandFile(const std::wstring& options, ChildOptions child = ChildOptions()) {
    // The options go into a UTF-16LE file passed with -tvcmd, and in this mode the engine's output
    // and error text come back as UTF-16LE too.
    const std::wstring path = folder_.Work(L"command.tvcmd");
    EXPECT_TRUE(WriteFileBytes(path, Utf16Bytes(options)));
    return Run(L"-tvcmd=" + Quoted(path), child);
  }
  // Used after runs expected to fail: the old bytes must survive and no temporary output may be
  // left beside them.
  void ExpectOldDestinationKept() {
    EXPECT_EQ(ReadFileBytes(destination_), kOldBytes);
    EXPECT_FALSE(FileExists(temporary_));
  }

  clProgramFolder folder_;
  std::wstring source_, destination_, temporary_;
};

// Console output names the encoder, source and destination, then a scale and stars; MSGTO lines
// belong to command-file mode only.
TEST_F(ConversionRun, ConsoleRunConvertsAndShowsProgress) {
  const ChildResult r = Run(Arguments());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
  EXPECT_TRUE(Contains(r.out, "Encoding: tvtest\r\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "Audio Source: " + Narrow(source_) + "\r\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "Audio Destination: " + Narrow(destination_) + "\r\n\r\n 0%-----------25%")) << r.out;
  // The last block starts at 75 %: 45 of the 60 stars.
  EXPECT_TRUE(Contains(r.out, "100% " + std::string(45, '*') + "\r\n\r\n")) << r.out;
  EXPECT_FALSE(Contains(r.out, std::string(46, '*'))) << r.out;
  EXPECT_FALSE(Contains(r.out, "Conversion Failed.")) << r.out;
  EXPECT_FALSE(Contains(r.out, "MSGTO")) << r.out;

  // Four EncodeBlock calls match the four 1000-byte blocks; with no earlier destination the
  // encoder is handed the destination path itself, and EndConversion reports all 4000 bytes.
  const std::vector<std::string> log = folder_.LogLines();
  EXPECT_EQ(CountLines(log, "tvtest_enc EncodeBlock"), 4);
  EXPECT_NE(FindLine(log, "tvtest_dec Open flags=29"), -1);
  EXPECT_NE(FindLine(log, "tvtest_enc BeginConversion source=" + Narrow(source_) + " output=" + Narrow(destination_)),
            -1);
  EXPECT_NE(FindLine(log, "tvtest_enc EndConversion written=4000"), -1);
}

// The decoder's action text reaches the parent as ActionInput, -V reaches the encoder as cmd=
// -V="2", and progress is sent at 25, 50 and 75 %, the starts of blocks two to four.
TEST_F(ConversionRun, CommandFileModeSendsOnlyUtf16ParentMessages) {
  SetKnob(tvknob::kDecoder, tvknob::kAction, L"decoding");
  const ChildResult r = RunWithCommandFile(Arguments(L" -V 2"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
  // An odd byte count would mean standard output holds something other than UTF-16LE, so the test
  // stops before decoding it.
  ASSERT_EQ(r.out.size() % 2, 0u);
  const std::vector<std::wstring> lines = Utf16Lines(r.out);
  const std::vector<std::wstring> expected = {
      L"MSGTO: Tvx: Action: Encoding 'out'", L"MSGTO: Tvx: ActionInput: decoding", L"MSGTO: Tvx: PCDone: 25 %",
      L"MSGTO: Tvx: PCDone: 50 %", L"MSGTO: Tvx: PCDone: 75 %"};
  EXPECT_EQ(lines, expected);
  EXPECT_NE(FindLine(folder_.LogLines(), "cmd= -V=\"2\""), -1);
}

TEST_F(ConversionRun, ExistingDestinationIsReplacedOnlyThroughATemporaryFile) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  const ChildResult r = Run(Arguments(L" -silent"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
  EXPECT_FALSE(FileExists(temporary_));
  // The trailing space ends the match at the path, so a longer name such as out.tvo.tmp1.tvo would
  // not count.
  EXPECT_NE(FindLine(folder_.LogLines(), "output=" + Narrow(temporary_) + " "), -1);
}

// Each case rewrites the old destination and clears its knob after the run, so one case's fault
// never reaches the next.
TEST_F(ConversionRun, FailedRunsLeaveAnExistingDestinationUntouched) {
  struct Case {
    std::wstring knob;
    const wchar_t* value;
    const char* error;
  } cases[] = {
      {KnobVariable(tvknob::kEncoder, tvknob::kError), L"EncodeBlock", "tvtest_enc: error in EncodeBlock"},
      {KnobVariable(tvknob::kDecoder, tvknob::kError), L"Close", "tvtest_dec: error in Close"},
      {KnobVariable(tvknob::kEncoder, tvknob::kError), L"EndConversion", "tvtest_enc: error in EndConversion"},
      {KnobVariable(tvknob::kDecoder, tvknob::kFail), L"DecodeBlock", "Error: Conversion failed."},
      // A plug-in that refuses a call without a word still fails the run with an error line.
      {KnobVariable(tvknob::kEncoder, tvknob::kFail), L"EncodeBlock", "Error: Conversion failed."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
    SetKnob(c.knob, c.value);
    const ChildResult r = Run(Arguments());
    SetKnob(c.knob, L"");
    EXPECT_TRUE(Contains(r.err, c.error)) << Narrow(c.value) << ": " << r.err;
    EXPECT_TRUE(Contains(r.out, "Conversion Failed.")) << Narrow(c.value);
    ExpectOldDestinationKept();
  }
}

// A frame is 4 bytes, so the 1001-byte last block has one stray byte; it is cut, and the encoder
// still gets 1000 bytes at 750 ms, the last block's start.
TEST_F(ConversionRun, IncompleteLastSampleIsCutWithANote) {
  SetKnob(tvknob::kDecoder, tvknob::kExtraBytes, L"1");  // the last block holds 1001 bytes
  const ChildResult r = Run(Arguments());
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Contains(r.out, "Information: Audio data contains incomplete samples at end.  "
                              "[TvRendermill::TvRendermill]"))
      << r.out;
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
  EXPECT_NE(FindLine(folder_.LogLines(), "tvtest_enc EncodeBlock size=1000 positionMs=750 last=1"), -1);
}

// Here the 1001-byte block is the second one, so the run fails after the encoder took only the
// first block, and the old destination stays.
TEST_F(ConversionRun, IncompleteSampleMidStreamFails) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  SetKnob(tvknob::kDecoder, tvknob::kExtraBytes, L"1");
  SetKnob(tvknob::kDecoder, tvknob::kExtraBlock, L"1");  // the second block holds 1001 bytes
  const ChildResult r = Run(Arguments());
  EXPECT_EQ(r.err, "Error: Audio data contains incomplete samples mid-stream.\r\n");
  EXPECT_TRUE(Contains(r.out, "Conversion Failed."));
  ExpectOldDestinationKept();
  EXPECT_EQ(CountLines(folder_.LogLines(), "tvtest_enc EncodeBlock"), 1);
}

// With SendRaw the encoder copies the source itself: the Get call passes it source and
// destination, the decoder opens with flags 28 instead of 29, and no block is decoded or encoded.
TEST_F(ConversionRun, RawPassThroughEncoderNeverReceivesABlock) {
  SetKnob(tvknob::kEncoder, tvknob::kSendRaw, L"1");
  const ChildResult r = Run(Arguments());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), ReadFileBytes(source_));  // the encoder copied the source itself
  const std::vector<std::string> log = folder_.LogLines();
  EXPECT_NE(FindLine(log, "Get SendRawUnCompressed index=0 number=0 text=" + Narrow(source_) +
                              " text2= text3=" + Narrow(destination_)),
            -1);
  EXPECT_NE(FindLine(log, "tvtest_dec Open flags=28"), -1);
  EXPECT_EQ(FindLine(log, "EncodeBlock"), -1);
  EXPECT_EQ(FindLine(log, "DecodeBlock"), -1);
  EXPECT_EQ(FindLine(log, "EndConversion"), -1);
}

// When the destination exists the raw encoder is told the temporary path, so a failing
// BeginConversion leaves the old file.
TEST_F(ConversionRun, RawPassThroughWritesATemporaryFileWhenTheDestinationExists) {
  SetKnob(tvknob::kEncoder, tvknob::kSendRaw, L"1");
  // A failing encoder must not cost the old file.
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  SetKnob(tvknob::kEncoder, tvknob::kError, L"BeginConversion");
  ChildResult r = Run(Arguments());
  EXPECT_EQ(r.err, "tvtest_enc: error in BeginConversion\r\n");
  ExpectOldDestinationKept();
  EXPECT_NE(FindLine(folder_.LogLines(), "output=" + Narrow(temporary_) + " "), -1);

  // Second run with the error knob cleared: the destination still holds the old bytes, and the
  // copy replaces them through the temporary file.
  SetKnob(tvknob::kEncoder, tvknob::kError, L"");
  r = Run(Arguments());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), ReadFileBytes(source_));
  EXPECT_FALSE(FileExists(temporary_));
}

// A name without extension is reported as '.', the same value ClearDecoderCache removes; no
// destination file may appear.
TEST_F(ConversionRun, MissingDecoderNamesTheExtensionWithItsDot) {
  struct Case {
    std::wstring name;
    const char* extension;
  } cases[] = {{L"song.abc", "'.abc'"}, {L"noextension", "'.'"}};
  for (const Case& c : cases) {
    source_ = folder_.MakeSource(c.name, kShortSource);
    const ChildResult r = Run(Arguments());
    EXPECT_EQ(r.err, std::string("Error: Unable to load decoder for file type ") + c.extension +
                         ", codec not installed? visit 'Codexhub'.\r\n");
    EXPECT_FALSE(FileExists(destination_));
  }
}

// An unknown -convert_to name fails with that name quoted in the error line.
TEST_F(ConversionRun, MissingEncoderIsReported) {
  const ChildResult r = Run(L"-infile=" + Quoted(source_) + L" -outfile=" + Quoted(destination_) + L" -convert_to=nope");
  EXPECT_EQ(r.err, "Error: Unable to load encoder 'nope'.\r\n");
  EXPECT_TRUE(Contains(r.out, "Conversion Failed."));
}

// "-" as input file means standard input, which without -sourcefreq and the other format options
// is refused.
TEST_F(ConversionRun, StandardInputWithoutRateFails) {
  const ChildResult r = Run(L"-infile \"-\" -outfile=" + Quoted(destination_) + L" -convert_to=tvtest -silent");
  EXPECT_EQ(r.err, "Error: RIFF WAVE StdInput not supported yet.\r\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(FileExists(destination_));
}

// The same format as kShortSource, given on the command line because standard input without it is
// refused.
const wchar_t kStdInputFormat[] = L" -sourcefreq=1000 -sourcechannels=2 -sourcebits=16 -sourcelength=1000";

// The pieces are 3, 5, 1001, 2, 7 and 1500 bytes, 2518 in all, most ending inside a 4-byte frame;
// the engine must join them without an incomplete-sample note.
TEST_F(ConversionRun, StandardInputPcmFromAPipeConvertsAlsoWhenSamplesArriveSplit) {
  // Pieces that end inside a sample, with pauses, so the engine reads them apart.
  const std::string pcm = TestPattern(kShortBytes);
  ChildOptions options;
  options.inputPipe = true;
  size_t at = 0;
  for (size_t size : {3u, 5u, 1001u, 2u, 7u, 1500u}) {
    options.inputPieces.push_back(pcm.substr(at, size));
    at += size;
  }
  // The remaining 1482 bytes make the last piece.
  options.inputPieces.push_back(pcm.substr(at));
  options.pauseBetweenPiecesMs = 60;
  const ChildResult r = Run(L"-infile \"-\" -outfile=" + Quoted(destination_) + L" -convert_to=tvtest" +
                                kStdInputFormat,
                            options);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(Contains(r.out, "incomplete samples"));
  EXPECT_EQ(ReadFileBytes(destination_), pcm);
  const std::vector<std::string> log = folder_.LogLines();
  EXPECT_NE(FindLine(log, "BeginConversion source=- output=" + Narrow(destination_)), -1);
  EXPECT_NE(FindLine(log, "rate=1000 channels=2 bits=16 ms=1000"), -1);
  EXPECT_EQ(FindLine(log, "tvtest_dec"), -1);  // the decoder is neither loaded nor asked
}

// 4002 bytes leave half a frame at the end, which is dropped with the Information note, here in
// UTF-16LE because of the command file.
TEST_F(ConversionRun, StandardInputRedirectedFromAFileIsReadAsAFile) {
  const std::wstring input = folder_.Work(L"input.pcm");
  const std::string pcm = TestPattern(kShortBytes + 2);  // and half a sample at the end
  ASSERT_TRUE(WriteFileBytes(input, pcm));
  ChildOptions options;
  options.inputFile = input;
  const ChildResult r = RunWithCommandFile(L"-infile \"-\" -outfile=" + Quoted(destination_) +
                                               L" -convert_to=tvtest" + kStdInputFormat,
                                           options);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), pcm.substr(0, kShortBytes));
  EXPECT_NE(Utf16Lines(r.out).size(), 0u);
  EXPECT_TRUE(Contains(r.out, Utf16Bytes(L"Information: Audio data contains incomplete samples at end.")));
}

// Effect 1 is live, 2 non-live, 3 live; all three are applied before the encoder starts, so the
// output is the pattern XORed with 1 ^ 2 ^ 4 = 7.
TEST_F(ConversionRun, LiveNonLiveLiveChainIsRenderedInOrderThenPassedToNoEffect) {
  const ChildResult r = Run(Arguments(L" -dspeffect1=\"tvtest_dsp=xor=1\" -dspeffect2=\"tvtest_dsp=xor=2 live=0\" "
                                      L"-dspeffect3=\"tvtest_dsp=xor=4\""));
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Contains(r.out, "DSP Effects: tvtest_dsp, tvtest_dsp, tvtest_dsp\r\n")) << r.out;
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes, 1 ^ 2 ^ 4));

  const std::vector<std::string> log = folder_.LogLines();
  // The log positions prove the order: effect 1 starts and takes a block, effect 2 renders a file,
  // effect 3 starts, and only then the encoder.
  const int first = FindLine(log, "tvtest_dsp BeginConversion settings=xor=1");
  const int firstBlock = FindLine(log, "tvtest_dsp PassAudioBlock", first);
  const int nonLive = FindLine(log, "tvtest_dsp PassNonLive path=");
  const int third = FindLine(log, "tvtest_dsp BeginConversion settings=xor=4");
  const int encoding = FindLine(log, "tvtest_enc BeginConversion");
  ASSERT_NE(first, -1);
  EXPECT_LT(first, firstBlock);
  EXPECT_LT(firstBlock, nonLive);
  EXPECT_LT(nonLive, third);
  EXPECT_LT(third, encoding);
  EXPECT_EQ(FindLine(log, "tvtest_dsp PassAudioBlock", size_t(encoding)), -1);  // the block loop passes to no effect
  EXPECT_EQ(FindLine(log, "tvtest_dsp BeginConversion", size_t(encoding)), -1);
  EXPECT_EQ(CountLines(log, "tvtest_dsp EndConversion"), 2);  // the live ones
  EXPECT_EQ(CountLines(log, "tvtest_dsp AfterConversion"), 3);

  // The render file is gone with the engine.
  const std::string line = log[size_t(nonLive)];
  // The render path is read from the PassNonLive line up to the next space.
  const size_t at = line.find("path=") + 5;
  const std::string renderPath = line.substr(at, line.find(' ', at) - at);
  EXPECT_FALSE(FileExists(std::wstring(renderPath.begin(), renderPath.end()))) << renderPath;
}

// No PassNonLive line may appear when the only effect is live.
TEST_F(ConversionRun, OnlyLiveEffectsRenderNothing) {
  const ChildResult r = Run(Arguments(L" -dspeffect1=\"tvtest_dsp=xor=3\""));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes, 3));
  const std::vector<std::string> log = folder_.LogLines();
  EXPECT_EQ(FindLine(log, "PassNonLive"), -1);
  // Block by block: the encoder takes each block right after the effect.
  const int firstPass = FindLine(log, "tvtest_dsp PassAudioBlock");
  EXPECT_EQ(FindLine(log, "tvtest_enc EncodeBlock"), firstPass + 1);
}

TEST_F(ConversionRun, NonLiveRateChangeMakesTheLengthFollow) {
  const ChildResult r = Run(Arguments(L" -dspeffect1=\"tvtest_dsp=live=0 rate=500\""));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(destination_), TestPattern(kShortBytes));
  // 4000 bytes at 500 Hz, 4 bytes a sample: 2000 ms.
  EXPECT_NE(FindLine(folder_.LogLines(), "rate=500 channels=2 bits=16 ms=2000"), -1);
}

// The event name holds this process id so parallel runs do not share it, and it is manual-reset so
// it stays set; 60000 ms in 100 ms blocks is 600 blocks, each delayed 20 ms by the decoder, so
// fewer than 600 EncodeBlock lines show the run stopped early.
TEST_F(ConversionRun, QuitEventEndsTheRunAsFailedWithTheDestinationUntouched) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  const std::wstring quitName = L"tv_run_quit_" + std::to_wstring(GetCurrentProcessId());
  HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, quitName.c_str());
  ASSERT_NE(quit, nullptr);
  source_ = folder_.MakeSource(L"long.tvt", "TVTEST rate=1000 channels=2 bits=16 ms=60000 block_ms=100");
  SetKnob(tvknob::kDecoder, tvknob::kSleepCall, L"DecodeBlock");
  SetKnob(tvknob::kDecoder, tvknob::kSleepMs, L"20");
  ChildOptions options;
  const clProgramFolder& folder = folder_;
  // Returns false until the first EncodeBlock line is logged, then sets the event and returns
  // true.
  options.whileRunning = [&folder, quit] {
    if (FindLine(folder.LogLines(), "tvtest_enc EncodeBlock") == -1) return false;
    SetEvent(quit);
    return true;
  };
  const ChildResult r = Run(Arguments(L" -evtquit=" + quitName), options);
  CloseHandle(quit);
  EXPECT_EQ(r.err, "Error: Conversion stopped on request.\r\n");
  EXPECT_TRUE(Contains(r.out, "Conversion Failed."));
  ExpectOldDestinationKept();
  const std::vector<std::string> log = folder_.LogLines();
  EXPECT_LT(CountLines(log, "tvtest_enc EncodeBlock"), 600);
  // No tag writing follows a stopped run.
  EXPECT_EQ(FindLine(log, "Set IDTags"), -1);
}

// The encoder crashes inside EncodeBlock; the engine still writes an error line naming the
// exception and the plug-in's file, and removes the temporary output.
TEST_F(ConversionRun, CrashingPluginLeavesAnErrorLineAndNoTemporaryFile) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  SetKnob(tvknob::kEncoder, tvknob::kCrash, L"EncodeBlock");
  const ChildResult r = Run(Arguments(L" -silent"));
  EXPECT_TRUE(Contains(r.err, "Error: Rendermill stopped by exception 0xC0000005 at 0x")) << r.err;
  EXPECT_TRUE(Contains(r.err, " in 'tvtest.")) << r.err;  // the plug-in's file, as it was loaded
  EXPECT_TRUE(Contains(r.err, ", conversion failed.\r\n")) << r.err;
  ExpectOldDestinationKept();

  // In command-file mode the line is UTF-16LE like every other error line.
  const ChildResult utf16 = RunWithCommandFile(Arguments());
  // The first run kept the old bytes, so the same destination checks hold again for the
  // command-file run.
  EXPECT_TRUE(Contains(utf16.err, Utf16Bytes(L"Error: Rendermill stopped by exception 0xC0000005"))) << utf16.err;
  ExpectOldDestinationKept();
}

// A source of 0 ms gives an encoder output with no audio; the engine keeps the destination, names
// both paths in the error and writes no tags.
TEST_F(ConversionRun, EmptyTemporaryOutputFailsAndKeepsTheDestination) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  source_ = folder_.MakeSource(L"empty.tvt", "TVTEST rate=1000 channels=2 bits=16 ms=0");
  SetKnob(tvknob::kEncoder, tvknob::kWriteTags, L"1");
  const ChildResult r = Run(Arguments(L" -tag=ARTIST=B"));
  EXPECT_EQ(r.err, "Error: The encoder wrote no audio to '" + Narrow(temporary_) + "', '" + Narrow(destination_) +
                       "' was left unchanged.\r\n");
  ExpectOldDestinationKept();
  EXPECT_EQ(FindLine(folder_.LogLines(), "Set IDTags"), -1);
}

// The destination is a .tvt file so the test decoder can open it to write tags: TITLE from the
// command and ARTIST from the source are written, the replaygain tag is not.
TEST_F(ConversionRun, TagsAreWrittenThroughTheDecoderOfTheNewFormat) {
  destination_ = folder_.Work(L"out.tvt");  // a format the test decoder reads
  SetKnob(tvknob::kEncoder, tvknob::kWriteTags, L"1");
  SetKnob(tvknob::kDecoder, tvknob::kTags, L"ARTIST=A|replaygain_track_gain=1 dB");
  const ChildResult r = RunWithCommandFile(Arguments(L" -tag=TITLE=T"));
  EXPECT_EQ(r.err, "");
  const std::vector<std::wstring> lines = Utf16Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), L"MSGTO: Tvx: Action: Writing ID Tags 'out'");
  const std::string tags = ReadFileBytes(destination_ + L".tvtags");
  EXPECT_TRUE(Contains(tags, Utf16Bytes(L"TITLE")));
  EXPECT_TRUE(Contains(tags, Utf16Bytes(L"ARTIST")));
  EXPECT_FALSE(Contains(tags, Utf16Bytes(L"replaygain")));
}

// -noidtag prevents the tag file, yet the encoder's BeginConversion line still lacks tags=0; an
// .IGNORE destination gets no temporary file and no tags although it exists.
TEST_F(ConversionRun, NoTagsAreWrittenWithNoIdTagOrIntoIgnoreDestinations) {
  SetKnob(tvknob::kEncoder, tvknob::kWriteTags, L"1");
  destination_ = folder_.Work(L"out.tvt");
  Run(Arguments(L" -noidtag -tag=TITLE=T"));
  EXPECT_FALSE(FileExists(destination_ + L".tvtags"));
  const std::vector<std::string> log = folder_.LogLines();
  const int begin = FindLine(log, "tvtest_enc BeginConversion");
  ASSERT_NE(begin, -1);
  EXPECT_FALSE(Contains(log[size_t(begin)], "tags=0 ")) << "the encoder still gets the tag block";

  destination_ = folder_.Work(L"out.IGNORE");
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  const ChildResult r = Run(Arguments(L" -tag=TITLE=T"));
  EXPECT_EQ(r.err, "");
  // The encoder gets the path itself, no temporary file.
  EXPECT_NE(FindLine(folder_.LogLines(), "output=" + Narrow(destination_) + " "), -1);
  EXPECT_EQ(FindLine(folder_.LogLines(), "Set IDTags"), -1);
}

// Opened with read sharing only, the destination cannot be replaced while held, so the engine
// reports it and keeps the old file.
TEST_F(ConversionRun, RefusedReplacementKeepsTheOldDestination) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  // Someone holds the destination open without allowing it to be replaced.
  HANDLE held = CreateFileW(destination_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ChildResult r = Run(Arguments());
  CloseHandle(held);
  EXPECT_EQ(r.err, "Error overwriting file '" + Narrow(destination_) + "'\r\n");
  ExpectOldDestinationKept();
}

// -priority=IDLE reaches the encoder as a Set Priority call with text IDLE.
TEST_F(ConversionRun, PriorityIsAppliedAndToldToTheEncoder) {
  const ChildResult r = Run(Arguments(L" -priority=IDLE"));
  EXPECT_EQ(r.err, "");
  EXPECT_NE(FindLine(folder_.LogLines(), "tvtest_enc Set Priority number=0 text=IDLE"), -1);
}

// The decoder asks the encoder for its extension before encoding and an unknown target after
// conversion; the first answers .tvo, the second 0. High quality is set before the decoder opens.
TEST_F(ConversionRun, BatchIdHighQualityAndTheRelayReachThePlugins) {
  SetKnob(tvknob::kEncoder, tvknob::kNeedHq, L"1");
  SetKnob(tvknob::kDecoder, tvknob::kCommunicate, L"BeforeEncoding:Encoder,get,Extension;AfterConversion:Nobody,get,Extension");
  const ChildResult r = Run(Arguments(L" -batchid=7 -dspeffect1=\"tvtest_dsp=xor=0\""));
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> log = folder_.LogLines();
  for (const char* plugin : {"tvtest_dec", "tvtest_enc", "tvtest_dsp"})
    EXPECT_NE(FindLine(log, std::string(plugin) + " Set BatchID number=7"), -1) << plugin;
  const int highQuality = FindLine(log, "tvtest_dec Set Decode As number=0 text=Highest Quality");
  ASSERT_NE(highQuality, -1);
  EXPECT_LT(highQuality, FindLine(log, "tvtest_dec Open flags=29"));
  EXPECT_NE(FindLine(log, "tvtest_dec CommunicateResult index=0 number=1 got=.tvo"), -1);
  EXPECT_NE(FindLine(log, "tvtest_dec CommunicateResult index=0 number=0"), -1);  // an unknown target gets 0
}

// An effect that cannot be loaded is named in the error line, and the old destination stays.
TEST_F(ConversionRun, UnloadableEffectFailsTheRunWithItsName) {
  ASSERT_TRUE(WriteFileBytes(destination_, kOldBytes));
  const ChildResult r = Run(Arguments(L" -dspeffect1=missing=x"));
  EXPECT_TRUE(Contains(r.err, "Error: Unable to load DSP effect 'missing'.")) << r.err;
  ExpectOldDestinationKept();
}

}  // namespace
