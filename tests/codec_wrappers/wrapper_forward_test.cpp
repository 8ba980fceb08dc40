// Forwarders: nothing reaches a plug-in without an instance; with one, the
// calls and records reach the real test plug-ins and come back.
#include "PluginTestSupport.h"
#include "clTvDSP.h"
#include "clTvDecoder.h"
#include "clTvEncoder.h"

using namespace tvtest;

namespace {

const wchar_t kDecoder[] = L"decoder\\tvtest_dec.dll";
const wchar_t kEncoder[] = L"encoder\\tvtest.dll";
const wchar_t kDSP[] = L"DSPs\\tvtest_dsp.dll";

using Forward = PluginTest;

// Every forwarder of every wrapper, with a library (loaded = true) or
// without one, but never with an instance.
void ExpectAllForwardersReturnZero(bool loaded) {
  clTvDecoder decoder;
  clTvEncoder encoder;
  clTvDSP dsp;
  // With loaded false there is no library at all. With true the library is present but Create is
  // never called. Neither case has an instance.
  if (loaded) {
    ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
    ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
    ASSERT_TRUE(dsp.Load(TestPluginPath(kDSP).c_str()));
  }
  TvSettingValue value = {};
  TvStreamInfo stream = {};
  // A source path is set so that Open's zero result comes from the missing instance, not from an
  // empty path.
  stream.sourcePath = L"C:\\x.tvt";
  TvAudioBlock block = {};
  TvConversionInfo conversion = {};
  TvAudioDescription description = {};

  EXPECT_EQ(decoder.Get(TV_KEY_DECODES, &value), 0);
  EXPECT_EQ(decoder.Set(TV_KEY_BATCHID, &value), 0);
  EXPECT_EQ(decoder.Open(&stream), 0);
  EXPECT_EQ(decoder.Close(&conversion), 0);
  EXPECT_EQ(decoder.DecodeBlock(&block), 0);
  EXPECT_EQ(decoder.DeleteATag(L"C:\\x.tvt", nullptr), 0);
  EXPECT_EQ(decoder.GetDecodes(0).result, 0);
  EXPECT_EQ(decoder.SetIDTags(L"C:\\x.tvt", nullptr, 0), 0);
  EXPECT_EQ(decoder.SetDecodeAsHighestQuality(), 0);

  EXPECT_EQ(encoder.Get(TV_KEY_EXTENSION, &value), 0);
  EXPECT_EQ(encoder.Set(TV_KEY_PRIORITY, &value), 0);
  EXPECT_EQ(encoder.BeginConversion(&conversion), 0);
  EXPECT_EQ(encoder.EncodeBlock(&block), 0);
  INT32 writeTags = 7;
  // writeTags starts at a nonzero value, so the check below shows the flag is cleared even when
  // the call fails.
  EXPECT_EQ(encoder.EndConversion(&conversion, &writeTags), 0);
  EXPECT_EQ(writeTags, 0) << "the out flag is cleared before anything else";
  // A null out pointer must be accepted as well.
  EXPECT_EQ(encoder.EndConversion(&conversion, nullptr), 0);
  EXPECT_EQ(encoder.GetSendRawUnCompressed(L"a", L"b", L"c"), 0);

  EXPECT_EQ(dsp.Get(TV_KEY_IS_LIVE, &value), 0);
  EXPECT_EQ(dsp.Set(TV_KEY_BATCHID, &value), 0);
  EXPECT_EQ(dsp.BeginConversion(&conversion, L""), 0);
  EXPECT_EQ(dsp.PassAudioBlock(&block), 0);
  EXPECT_EQ(dsp.PassNonLive(L"C:\\x.pcm", &description, L"", L"quit"), 0);
  EXPECT_EQ(dsp.EndConversion(&conversion), 0);
  EXPECT_EQ(dsp.AfterConversion(&conversion), 0);
}

// Both runs are checked against one shared log file. An empty log shows that no plug-in entry
// point ran in either case.
TEST_F(Forward, WithoutInstanceEveryForwarderReturnsZero) {
  ExpectAllForwardersReturnZero(false);
  ExpectAllForwardersReturnZero(true);
  EXPECT_TRUE(LogLines().empty()) << "no plug-in entry was called";
}

TEST_F(Forward, DecodesTheChosenFormatAndLength) {
  // The file's own first line overrides the knobs.
  const std::wstring source = TempPath(L"tone.tvt");
  // The first line asks for 8000 Hz, mono, 16 bits, 250 ms in all, in 100 ms blocks.
  ASSERT_TRUE(WriteFileBytes(source, "TVTEST rate=8000 channels=1 bits=16 ms=250 block_ms=100\n"));
  SetKnob(tvknob::kDecoder, tvknob::kAction, L"Decoding tone");
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));

  TvStreamInfo stream = {};
  stream.sourcePath = source.c_str();
  stream.openFlags = TV_OPEN_CONVERT;
  ASSERT_EQ(decoder.Open(&stream), 1);
  EXPECT_EQ(stream.description.format.Format.nSamplesPerSec, 8000u);
  EXPECT_EQ(stream.description.format.Format.nChannels, 1);
  EXPECT_EQ(stream.description.lengthMs, 250);

  std::string pcm;
  std::vector<INT32> sizes;
  // guard caps the loop at 100 blocks, so a plug-in that never sets lastBlock cannot hang the
  // test.
  for (int guard = 0; guard < 100; ++guard) {
    TvAudioBlock block = {};
    ASSERT_EQ(decoder.DecodeBlock(&block), 1);
    pcm.append(reinterpret_cast<const char*>(block.data), static_cast<size_t>(block.dataSize));
    sizes.push_back(block.dataSize);
    ASSERT_NE(block.actionText, nullptr);
    EXPECT_STREQ(block.actionText, L"Decoding tone");
    if (block.lastBlock) break;
  }
  // 8000 samples a second × 1 channel × 2 bytes is 16000 bytes a second. A 100 ms block is
  // therefore 1600 bytes, and the remaining 50 ms of 250 is 800.
  EXPECT_EQ(sizes, (std::vector<INT32>{1600, 1600, 800}));
  // The expected PCM is a byte counter modulo 251 that runs on across block boundaries. A lost or
  // repeated byte fails at its offset.
  for (size_t i = 0; i < pcm.size(); ++i) ASSERT_EQ(static_cast<unsigned char>(pcm[i]), i % 251) << i;
  TvConversionInfo conversion = {};
  EXPECT_EQ(decoder.Close(&conversion), 1);
}

// The encoder appends each block's bytes to the output unchanged. With the write-tags knob at 1,
// it sets writeTags in EndConversion.
TEST_F(Forward, EncoderWritesBlocksVerbatimAndAsksForTags) {
  SetKnob(tvknob::kEncoder, tvknob::kWriteTags, L"1");
  const std::wstring output = TempPath(L"out.tvo");
  clTvEncoder encoder;
  ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  ASSERT_TRUE(encoder.Create(&handles_));
  TvConversionInfo conversion = {};
  conversion.sourcePath = L"-";
  conversion.outputPath = output.c_str();
  ASSERT_EQ(encoder.BeginConversion(&conversion), 1);
  std::string first = "first block", second = "and the second";
  for (std::string* data : {&first, &second}) {
    TvAudioBlock block = {};
    // The blocks point straight into the strings' buffers, and the test then compares the output
    // with the two strings joined.
    block.data = reinterpret_cast<BYTE*>(&(*data)[0]);
    block.dataSize = static_cast<INT32>(data->size());
    ASSERT_EQ(encoder.EncodeBlock(&block), 1);
  }
  INT32 writeTags = 0;
  ASSERT_EQ(encoder.EndConversion(&conversion, &writeTags), 1);
  EXPECT_EQ(writeTags, 1);
  EXPECT_EQ(ReadFileBytes(output), first + second);
}

// With send-raw on, the encoder is given the source path, options and output path itself. After
// Begin and End, the output is a byte copy of the source, including its embedded zero.
TEST_F(Forward, EncoderThatReadsTheSourceItselfCopiesIt) {
  SetKnob(tvknob::kEncoder, tvknob::kSendRaw, L"1");
  const std::wstring source = TempPath(L"in.raw"), output = TempPath(L"out.tvo");
  ASSERT_TRUE(WriteFileBytes(source, std::string("raw\0bytes", 9)));
  clTvEncoder encoder;
  ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  ASSERT_TRUE(encoder.Create(&handles_));
  EXPECT_EQ(encoder.GetSendRawUnCompressed(source.c_str(), L"-b 128", output.c_str()), 1);
  // The query reaches the plug-in with index 0 and number 0, the source path as text and the
  // options as text2.
  EXPECT_TRUE(Logged("Get SendRawUnCompressed index=0 number=0 text=" + std::string(source.begin(), source.end()) +
                     " text2=-b 128"));
  TvConversionInfo conversion = {};
  conversion.sourcePath = source.c_str();
  conversion.outputPath = output.c_str();
  ASSERT_EQ(encoder.BeginConversion(&conversion), 1);
  ASSERT_EQ(encoder.EndConversion(&conversion, nullptr), 1);
  EXPECT_EQ(ReadFileBytes(output), std::string("raw\0bytes", 9));
}

TEST_F(Forward, DspChangesBlocksAndFilesInPlace) {
  clTvDSP dsp;
  ASSERT_TRUE(dsp.Load(TestPluginPath(kDSP).c_str()));
  ASSERT_TRUE(dsp.Create(&handles_));
  // The live setting is read from the option string. live=0 gives 0, and leaving it out gives 1.
  EXPECT_EQ(dsp.GetIsLive(L"xor=1 live=0"), 0);
  EXPECT_EQ(dsp.GetIsLive(L"xor=1"), 1);

  TvConversionInfo conversion = {};
  // xor=255 flips every bit: 0x00, 0x0F and 0xFF become 0xFF, 0xF0 and 0x00.
  ASSERT_EQ(dsp.BeginConversion(&conversion, L"xor=255"), 1);
  BYTE data[3] = {0x00, 0x0F, 0xFF};
  TvAudioBlock block = {};
  block.data = data;
  block.dataSize = 3;
  ASSERT_EQ(dsp.PassAudioBlock(&block), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), std::string("\xFF\xF0\x00", 3));

  const std::wstring pcm = TempPath(L"stage.pcm");
  ASSERT_TRUE(WriteFileBytes(pcm, std::string("\x01\x02", 2)));
  TvAudioDescription description = {};
  description.format.Format.nBlockAlign = 4;
  // PassNonLive rewrites the file in place: xor=3 turns 01 02 into 02 01. With rate=22050 and
  // nBlockAlign 4, the description gets 22050 × 4 = 88200 bytes a second.
  ASSERT_EQ(dsp.PassNonLive(pcm.c_str(), &description, L"xor=3 rate=22050", L"tvtest_no_such_event"), 1);
  EXPECT_EQ(ReadFileBytes(pcm), std::string("\x02\x01", 2));
  EXPECT_EQ(description.format.Format.nSamplesPerSec, 22050u);
  EXPECT_EQ(description.format.Format.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(dsp.EndConversion(&conversion), 1);
  EXPECT_EQ(dsp.AfterConversion(&conversion), 1);
}

// A chosen call writes an error line or a note, or fails.
struct ReportCase {
  std::wstring knob;
  const wchar_t* value;
  std::wstring expectedErrors;
  std::wstring expectedInfos;
  // knob is the full variable name from KnobVariable, value is what it is set to, and expectedOpen
  // is Open's return.
  int expectedOpen;
};

class DecoderReports : public PluginTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(DecoderReports, ReachTheChannels) {
  const std::wstring source = TempPath(L"a.tvt");
  // The one-byte source has no TVTEST first line, yet Open succeeds unless the fail knob names it.
  ASSERT_TRUE(WriteFileBytes(source, "x"));
  SetKnob(GetParam().knob, GetParam().value);
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));
  TvStreamInfo stream = {};
  stream.sourcePath = source.c_str();
  EXPECT_EQ(decoder.Open(&stream), GetParam().expectedOpen);
  EXPECT_EQ(errors_.Take(), GetParam().expectedErrors);
  EXPECT_EQ(infos_.Take(), GetParam().expectedInfos);
}

// The error, info and fail knobs take a list of entry names and act only on the entries listed.
// "Get,Close" and "Get:Decodes" leave Open silent and successful. Report lines end in CRLF.
INSTANTIATE_TEST_SUITE_P(
    Knobs, DecoderReports,
    ::testing::Values(ReportCase{KnobVariable(tvknob::kDecoder, tvknob::kError), L"Open", L"tvtest_dec: error in Open\r\n", L"", 1},
                      ReportCase{KnobVariable(tvknob::kDecoder, tvknob::kError), L"Get,Close", L"", L"", 1},
                      ReportCase{KnobVariable(tvknob::kDecoder, tvknob::kInfo), L"Open", L"", L"tvtest_dec: note from Open\r\n", 1},
                      ReportCase{KnobVariable(tvknob::kDecoder, tvknob::kFail), L"Open", L"", L"", 0},
                      ReportCase{KnobVariable(tvknob::kDecoder, tvknob::kFail), L"Get:Decodes", L"", L"", 1}));

TEST_F(Forward, OpenOfAMissingFileFailsWithAnErrorLine) {
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));
  const std::wstring missing = TempPath(L"missing.tvt");
  TvStreamInfo stream = {};
  stream.sourcePath = missing.c_str();
  EXPECT_EQ(decoder.Open(&stream), 0);
  // The error line gives the missing path in full.
  EXPECT_EQ(errors_.Take(), L"tvtest_dec: cannot open " + missing + L"\r\n");
}

TEST_F(Forward, TagsAreWrittenReadBackAndDeleted) {
  const std::wstring file = TempPath(L"song.tvt");
  ASSERT_TRUE(WriteFileBytes(file, "x"));
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));

  // ARTIST=A, TITLE=T (with three data bytes), ALBUM=B in the flat form.
  struct Element {
    std::string name, value, data;
  };
  // The flat block is a 4-byte element count, then the elements. Each element is a 4-byte size
  // that counts itself, then the name and the value as zero-terminated UTF-16, then raw data. For
  // ARTIST=A that is 14 + 4 + 0 + 4 = 22 bytes.
  std::string block("\x03\0\0\0", 4), titleElement;
  for (const Element& e : std::vector<Element>{{"ARTIST", "A", ""}, {"TITLE", "T", "\x01\x02\x03"}, {"ALBUM", "B", ""}}) {
    std::string element;
    for (const std::string& text : {e.name, e.value}) {
      for (char c : text) element += std::string(1, c) + '\0';
      element += std::string(2, '\0');
    }
    element += e.data;
    const INT32 size = static_cast<INT32>(element.size() + 4);
    element = std::string(reinterpret_cast<const char*>(&size), 4) + element;
    // TITLE's bytes are kept so the test can check that the element survives, data and all, when
    // the other tags are deleted.
    if (e.name == "TITLE") titleElement = element;
    block += element;
  }
  ASSERT_EQ(decoder.SetIDTags(file.c_str(), block.data(), static_cast<INT32>(block.size())), 1);

  TvStreamInfo stream = {};
  stream.sourcePath = file.c_str();
  stream.openFlags = TV_OPEN_TAGS_ONLY;
  ASSERT_EQ(decoder.Open(&stream), 1);
  // Opening with TV_OPEN_TAGS_ONLY must return exactly the bytes that were stored.
  ASSERT_EQ(stream.tagBlockSize, static_cast<INT32>(block.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.tagBlock), block.size()), block);

  // The names form a double-zero-terminated list. "artist" removes ARTIST, so names match
  // regardless of case, and the plug-in logs the list joined by "|".
  EXPECT_EQ(decoder.DeleteATag(file.c_str(), L"artist\0ALBUM\0"), 1);
  EXPECT_TRUE(Logged("DeleteATag path=" + std::string(file.begin(), file.end()) + " names=artist|ALBUM"));
  stream = TvStreamInfo{};
  stream.sourcePath = file.c_str();
  ASSERT_EQ(decoder.Open(&stream), 1);
  // Only the element after the 4-byte count is compared; the count's value is not checked.
  ASSERT_EQ(stream.tagBlockSize, static_cast<INT32>(4 + titleElement.size()));  // only TITLE is left, data and all
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.tagBlock) + 4, titleElement.size()), titleElement);

  // A null list deletes every tag, and the ".tvtags" file beside the source disappears with them.
  EXPECT_EQ(decoder.DeleteATag(file.c_str(), nullptr), 1);
  EXPECT_EQ(GetFileAttributesW((file + L".tvtags").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Forward, TagNameListsAreBuiltWhole) {
  const std::wstring file = TempPath(L"song.tvt");
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  // Without an instance the call returns 0 and writes no log line, so it does not affect the count
  // below.
  EXPECT_EQ(decoder.DeleteTags(file.c_str(), {L"ARTIST"}), 0) << "no instance";
  ASSERT_TRUE(decoder.Create(&handles_));
  EXPECT_EQ(decoder.DeleteTags(file.c_str(), {L"", L"ARTIST", std::wstring(L"TITLE\0junk", 10)}), 1);
  EXPECT_TRUE(Logged("names=ARTIST|TITLE")) << "an empty name does not end the list early";
  // A selection of only empty names, or of none, returns 1 without calling the plug-in. The log
  // therefore ends with exactly one DeleteATag line.
  EXPECT_EQ(decoder.DeleteTags(file.c_str(), {L""}), 1);
  EXPECT_EQ(decoder.DeleteTags(file.c_str(), {}), 1);
  int deletes = 0;
  for (const std::string& line : LogLines()) deletes += line.find("DeleteATag") != std::string::npos;
  EXPECT_EQ(deletes, 1) << "an empty selection never reaches the plug-in";
}

TEST_F(Forward, KeysOfTheListingPrograms) {
  // The knob lists extension|description pairs separated by semicolons. GetDecodes(1) picks the
  // second pair, and 2 is past the end.
  SetKnob(tvknob::kDecoder, tvknob::kDecodes, L".aaa|Type A;.bbb|Type B");
  clTvDecoder decoder;
  clTvEncoder encoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(kDecoder).c_str()));
  ASSERT_TRUE(encoder.Load(TestPluginPath(kEncoder).c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));
  ASSERT_TRUE(encoder.Create(&handles_));

  tv::TvSettingTexts decodes = decoder.GetDecodes(1);
  EXPECT_EQ(decodes.result, 1);
  EXPECT_EQ(decodes.text, L".bbb");
  EXPECT_EQ(decodes.text2, L"Type B");
  decodes = decoder.GetDecodes(2);
  EXPECT_EQ(decodes.result, 0);
  EXPECT_FALSE(decodes.hasText);

  EXPECT_EQ(decoder.GetDecoderDescription().text, L"Tonvera test decoder");
  // Property element names come back separated by carriage returns.
  EXPECT_EQ(decoder.GetPropertyElements(false).text, L"Sample Rate\rChannels");

  tv::TvSettingTexts option = decoder.GetOption(TV_KEY_OPTIONS, 0, 0);
  EXPECT_EQ(option.text, L"Test Quality");
  EXPECT_EQ(option.text2, L"TestDecoder\\Quality");
  EXPECT_EQ(option.text3, L"Low");
  EXPECT_EQ(decoder.GetOption(TV_KEY_OPTIONS, 1, 0).result, 0) << "option numbers may have gaps";
  EXPECT_EQ(decoder.GetOption(TV_KEY_OPTIONS, 2, 1).text3, L"B");
  EXPECT_EQ(decoder.GetOption(TV_KEY_ID_TAG_OPTIONS, 0, 0).text, L"Tag Version");
  EXPECT_EQ(encoder.GetOption(0, 1).text3, L"256");

  // The setters go through each plug-in's Set entry. BatchID arrives as a number, while the
  // quality and priority choices arrive as text with number 0.
  EXPECT_EQ(decoder.SetBatchID(42), 1);
  EXPECT_EQ(decoder.SetDecodeAsHighestQuality(), 1);
  EXPECT_EQ(encoder.SetPriority(L"low"), 1);
  EXPECT_EQ(encoder.SetBatchID(42), 1);
  EXPECT_TRUE(Logged("tvtest_dec Set BatchID number=42"));
  EXPECT_TRUE(Logged("tvtest_dec Set Decode As number=0 text=Highest Quality"));
  EXPECT_TRUE(Logged("tvtest_enc Set Priority number=0 text=low"));
}

}  // namespace
