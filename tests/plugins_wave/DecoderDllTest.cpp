// The decoder DLL driven through its exports, as the suite's programs do.
#include <gtest/gtest.h>

#include <algorithm>

#include "PluginHost.h"
#include "RiffWriter.h"

using namespace tvtest;
using namespace wavetest;

namespace {

// A decoder host that loads the WAVE decoder DLL from a path relative to the test program.
struct Decoder : DecoderHost {
  Decoder() : DecoderHost(L"decoder\\WAVE.dll") {}
};

// Everything a full decode collects: the stream info filled by Open, the audio bytes of every
// block joined in order, the block count, and whether a block flagged as last was seen.
struct Decoded {
  TvStreamInfo info;
  Bytes audio;
  int blocks = 0;
  bool sawLast = false;
};

// Opens for conversion and decodes to the end.
bool decodeAll(Decoder& d, const std::wstring& path, Decoded& out) {
  // The struct is reset first because one Decoded may be reused across calls, as ReadsRf64Files
  // does. The info struct is then zeroed field by field with ZeroMemory.
  out = Decoded();
  ZeroMemory(&out.info, sizeof out.info);
  // sourcePath points into the caller's string, so that string must stay alive until Close.
  out.info.sourcePath = path.c_str();
  out.info.openFlags = TV_OPEN_CONVERT;
  if (!d.open(d.instance, &out.info)) return false;
  // Blocks must join up in time: each block's positionMs must equal the sum of all earlier
  // durationMs. For example, blocks lasting 100 ms each must start at 0, 100, 200 and so on.
  INT64 expectedPosition = 0;
  // The guard limits the loop to 100000 blocks. A decoder that never flags a last block ends the
  // test this way and leaves sawLast false.
  for (int guard = 0; guard < 100000; ++guard) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    if (!d.decodeBlock(d.instance, &b)) return false;
    EXPECT_EQ(b.positionMs, expectedPosition);
    expectedPosition += b.durationMs;
    // A block with no data or a size of zero, such as the one an empty file may give, adds nothing
    // to the audio but still counts as a block.
    if (b.data && b.dataSize > 0) out.audio.insert(out.audio.end(), b.data, b.data + b.dataSize);
    ++out.blocks;
    if (b.lastBlock) {
      out.sawLast = true;
      break;
    }
  }
  TvConversionInfo conv;
  ZeroMemory(&conv, sizeof conv);
  // The result of Close, given a zeroed conversion info, is what decodeAll returns after a
  // complete decode.
  return d.close(d.instance, &conv) != 0;
}

// Opens with tags-only access by default and copies the tag block into Tag values before Close is
// called. A failed Open is reported but does not stop the test, which then gets whatever the
// zeroed info holds.
std::vector<Tag> openTags(Decoder& d, const std::wstring& path, int flags = TV_OPEN_TAGS_ONLY) {
  TvStreamInfo info;
  ZeroMemory(&info, sizeof info);
  info.sourcePath = path.c_str();
  info.openFlags = flags;
  EXPECT_NE(d.open(d.instance, &info), 0) << d.channels.errors().size();
  std::vector<Tag> tags = readTagBlock(info.tagBlock, info.tagBlockSize);
  TvConversionInfo conv;
  ZeroMemory(&conv, sizeof conv);
  d.close(d.instance, &conv);
  return tags;
}

// Writes tags through Set with the key "IDTags". number holds the block size, text holds the
// target file's path, and data points at the block, which lives until the call returns.
bool setTags(Decoder& d, const std::wstring& path, const std::vector<Tag>& tags) {
  Bytes block = tagBlock(tags);
  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  v.number = INT32(block.size());
  v.text = path.c_str();
  v.data = block.data();
  return d.set(d.instance, L"IDTags", &v) != 0;
}

// 16-bit stereo uses 4 bytes per frame, so 100 frames give 400 bytes.
Bytes pcm16Audio(std::size_t frames) { return RampAudio(frames * 4, 3); }

}  // namespace

TEST(DecoderDll, ExportsEveryEntryAndDescribesItself) {
  Decoder d;
  ASSERT_TRUE(d.lib.loaded());
  // All nine exports are required, looked up by name in the loaded library.
  for (const char* name : {"Create", "Destroy", "Get", "Set", "Open", "Close", "DecodeBlock", "SetPosition", "DeleteATag"})
    EXPECT_TRUE(d.lib.has(name)) << name;
  ASSERT_NE(d.instance, 0);

  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  ASSERT_NE(d.get(d.instance, L"Decodes", &v), 0);
  EXPECT_STREQ(v.text, L".wav");
  ASSERT_NE(v.text2, nullptr);
  EXPECT_GT(wcslen(v.text2), 0u);
  std::vector<std::wstring> extensions;
  // Asks for the Decodes entry by index until Get fails or gives no text. The limit of 1000 stops
  // a decoder that never ends the list. Exactly .wav and .bwf must come back, in that order.
  for (int i = 0; i < 1000; ++i) {
    ZeroMemory(&v, sizeof v);
    v.index = i;
    if (!d.get(d.instance, L"Decodes", &v) || !v.text) break;
    extensions.push_back(v.text);
  }
  EXPECT_EQ(extensions, (std::vector<std::wstring>{L".wav", L".bwf"}));

  ZeroMemory(&v, sizeof v);
  ASSERT_NE(d.get(d.instance, L"Default Property Elements", &v), 0);
  // Several element names in one value are separated by \r.
  EXPECT_STREQ(v.text, L"Audio Quality\rEncoder");
  ZeroMemory(&v, sizeof v);
  ASSERT_NE(d.get(d.instance, L"Property Elements", &v), 0);
  EXPECT_NE(std::wstring(v.text).find(L"Audio Format"), std::wstring::npos);
  ZeroMemory(&v, sizeof v);
  EXPECT_NE(d.get(d.instance, L"Decoder Description", &v), 0);
  ZeroMemory(&v, sizeof v);
  // An unknown key must give 0, not an empty success.
  EXPECT_EQ(d.get(d.instance, L"No Such Key", &v), 0);
  v.text = L"Highest Quality";
  EXPECT_NE(d.set(d.instance, L"Decode As", &v), 0);
}

// tag is the format tag written in the fmt chunk: 1 for integer PCM and 3 for IEEE float in these
// cases. extensible writes a WAVE_FORMAT_EXTENSIBLE header in its place.
struct DecodeCase {
  const char* what;
  std::uint16_t tag, channels, bits;
  std::uint32_t rate;
  bool extensible;
  std::size_t frames;
};

class DecoderDllFormats : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecoderDllFormats, DecodesTheAudioBytesExactly) {
  const DecodeCase& c = GetParam();
  TempFolder scratch(L"tvw_decode");
  std::wstring dir = scratch.Path();
  std::wstring path = dir + L"in.wav";
  // Bytes per frame: channels × bits / 8. For example, 6 channels at 24 bits give 18 bytes.
  std::uint16_t align = std::uint16_t(c.channels * c.bits / 8);
  Bytes audio = RampAudio(c.frames * align, 5);
  ASSERT_TRUE(WriteFileBytes(path, SimpleWave(c.tag, c.channels, c.rate, c.bits, audio, c.extensible)));

  Decoder d;
  Decoded out;
  ASSERT_TRUE(decodeAll(d, path, out)) << c.what;
  EXPECT_TRUE(out.sawLast);
  EXPECT_EQ(out.audio, audio) << c.what;
  const WAVEFORMATEXTENSIBLE& f = out.info.description.format;
  EXPECT_EQ(f.Format.nChannels, c.channels);
  EXPECT_EQ(f.Format.nSamplesPerSec, c.rate);
  EXPECT_EQ(f.Format.wBitsPerSample, c.bits);
  EXPECT_EQ(f.Format.nBlockAlign, align);
  EXPECT_EQ(f.Format.nAvgBytesPerSec, align * c.rate);
  // An extensible file reports WAVE_FORMAT_EXTENSIBLE, not the inner tag.
  EXPECT_EQ(f.Format.wFormatTag, c.extensible ? WAVE_FORMAT_EXTENSIBLE : c.tag);
  // The length is rounded down to whole milliseconds. For the pcm24 case, 70001 × 1000 / 96000 =
  // 729.17, so 729.
  EXPECT_EQ(out.info.description.lengthMs, INT64(c.frames * 1000 / c.rate));
  // The bit rate is bytes per second × 8. For pcm16 stereo: 4 × 44100 × 8 = 1411200.
  EXPECT_EQ(out.info.description.bitRate, INT32(align * c.rate * 8));
  // sourceBytes is the size of the whole file, headers included, not just the audio.
  EXPECT_EQ(out.info.description.sourceBytes, INT64(ReadFileData(path).size()));
  EXPECT_TRUE(d.channels.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderDllFormats,
                         ::testing::Values(DecodeCase{"pcm8 mono", 1, 1, 8, 8000, false, 12345},
                                           DecodeCase{"pcm16 stereo", 1, 2, 16, 44100, false, 100000},
                                           DecodeCase{"pcm24", 1, 2, 24, 96000, false, 70001},
                                           DecodeCase{"pcm32", 1, 2, 32, 48000, false, 5000},
                                           DecodeCase{"float32", 3, 2, 32, 44100, false, 44100},
                                           DecodeCase{"float64 mono", 3, 1, 64, 22050, false, 3000},
                                           DecodeCase{"extensible 5.1 pcm24", 1, 6, 24, 48000, true, 20000},
                                           DecodeCase{"empty", 1, 2, 16, 44100, false, 0}));

TEST(DecoderDll, InspectionGivesTagsAndProperties) {
  TempFolder scratch(L"tvw_inspect");
  std::wstring path = scratch.Path() + L"tagged.wav";
  Bytes info;
  AddText(info, "INFO");
  // Each INFO entry is an id, a size that counts the terminating zero, the text and the zero. A
  // pad byte follows when that size is odd, since RIFF chunks are word-aligned. "A Title" has a
  // size of 8 and gets no pad; "Recorder 7" has a size of 11 and gets one.
  for (auto [id, text] : {std::pair<const char*, const char*>{"INAM", "A Title"}, {"IART", "An Artist"}, {"ISFT", "Recorder 7"}}) {
    AddId(info, id);
    Add32(info, std::uint32_t(strlen(text) + 1));
    AddText(info, text);
    info.push_back(0);
    if ((strlen(text) + 1) & 1) info.push_back(0);
  }
  ASSERT_TRUE(WriteFileBytes(path, RiffFile({{"fmt ", FmtBody(1, 2, 44100, 16)}, {"LIST", info}, {"data", pcm16Audio(100)}})));
  Decoder d;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_INSPECT;
  ASSERT_NE(d.open(d.instance, &s), 0);
  // ISFT is not a tag: it appears only as the Encoder property, after Audio Quality.
  EXPECT_EQ(readTagBlock(s.tagBlock, s.tagBlockSize),
            (std::vector<Tag>{{L"Title", L"A Title", {}}, {L"Artist", L"An Artist", {}}}));
  std::vector<Tag> props = readTagBlock(s.propertyBlock, s.propertyBlockSize);
  ASSERT_GE(props.size(), 2u);
  EXPECT_EQ(props[0], (Tag{L"Audio Quality", L"Lossless", {}}));
  EXPECT_EQ(props[1], (Tag{L"Encoder", L"Recorder 7", {}}));
  // The file is not held open after an inspection.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  TvConversionInfo conv;
  ZeroMemory(&conv, sizeof conv);
  EXPECT_NE(d.close(d.instance, &conv), 0);
}

TEST(DecoderDll, WritingTagsChangesOnlyWhatIsGivenAndNeverTheAudio) {
  TempFolder scratch(L"tvw_settags");
  std::wstring path = scratch.Path() + L"song.wav";
  Bytes audio = pcm16Audio(5001);
  Bytes bext(100, 'b');
  ASSERT_TRUE(WriteFileBytes(path, RiffFile({{"fmt ", FmtBody(1, 2, 44100, 16)}, {"bext", bext}, {"data", audio}})));
  Decoder d;
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  // The first write has two Genre elements. They read back as one element with \r-joined values.
  ASSERT_TRUE(setTags(d, path,
                      {{L"Artist", L"First", {}},
                       {L"Title", L"Old Title", {}},
                       {L"Comment", L"keep me", {}},
                       {L"Genre", L"Ambient", {}},
                       {L"Genre", L"Drone", {}},
                       {L"_albumart_1_Front Album Cover", L"", png}}))
      << std::string(d.channels.errors().size(), '?');
  // The second write names only Title and Year. Title is replaced where it stood, Year is added at
  // the end, and every element not named is kept.
  ASSERT_TRUE(setTags(d, path, {{L"Title", L"New Title", {}}, {L"Year", L"2024", {}}}));
  std::vector<Tag> want = {{L"Artist", L"First", {}},     {L"Title", L"New Title", {}},
                           {L"Comment", L"keep me", {}},  {L"Genre", L"Ambient\rDrone", {}},  // one frame, two values
                           {L"_albumart_1_Front Album Cover", L"", png},
                           {L"Year", L"2024", {}}};
  EXPECT_EQ(openTags(d, path), want);

  Decoded out;
  ASSERT_TRUE(decodeAll(d, path, out));
  EXPECT_EQ(out.audio, audio);
  Bytes file = ReadFileData(path);
  // The unknown bext chunk's 100 bytes must still be in the rewritten file.
  EXPECT_NE(std::search(file.begin(), file.end(), bext.begin(), bext.end()), file.end());
  // Other readers find the plain texts in LIST/INFO too.
  std::string raw(file.begin(), file.end());
  EXPECT_NE(raw.find("INAM"), std::string::npos);
  EXPECT_NE(raw.find("New Title"), std::string::npos);
  // The tags go both into a LIST/INFO copy (INAM) and into an "id3 " chunk.
  EXPECT_NE(raw.find("id3 "), std::string::npos);
  EXPECT_TRUE(d.channels.errors().empty());
  // Nothing is left beside the file.
  WIN32_FIND_DATAW fd;
  // The pattern matches the file itself and any name that starts with it, so a count of 1 means no
  // temporary or backup file remains.
  HANDLE find = FindFirstFileW((path + L"*").c_str(), &fd);
  int count = 0;
  if (find != INVALID_HANDLE_VALUE) {
    do ++count;
    while (FindNextFileW(find, &fd));
    FindClose(find);
  }
  EXPECT_EQ(count, 1);
}

TEST(DecoderDll, DeleteATagRemovesNamedElementsOrAll) {
  TempFolder scratch(L"tvw_deltags");
  std::wstring path = scratch.Path() + L"song.wav";
  Bytes audio = pcm16Audio(300);
  ASSERT_TRUE(WriteFileBytes(path, SimpleWave(1, 2, 44100, 16, audio)));
  Decoder d;
  ASSERT_TRUE(setTags(d, path,
                      {{L"Artist", L"A", {}}, {L"Comment", L"c", {}}, {L"Mood", L"m", {}}, {L"Title", L"T", {}},
                       {L"_albumart_1", L"", {1, 2, 3}}}));
  // The string literal adds one more zero after the last explicit one, which ends the name list.
  // Matching ignores case, since "comment" removes the Comment element.
  const wchar_t names[] = L"comment\0Mood\0_albumart_1\0";
  ASSERT_NE(d.deleteATag(d.instance, path.c_str(), names), 0);
  EXPECT_EQ(openTags(d, path), (std::vector<Tag>{{L"Artist", L"A", {}}, {L"Title", L"T", {}}}));
  // With no name list, every tag is removed, including the INFO copy, so no IART remains.
  ASSERT_NE(d.deleteATag(d.instance, path.c_str(), nullptr), 0);
  EXPECT_TRUE(openTags(d, path).empty());
  std::string raw;
  Bytes file = ReadFileData(path);
  raw.assign(file.begin(), file.end());
  EXPECT_EQ(raw.find("IART"), std::string::npos);
  Decoded out;
  ASSERT_TRUE(decodeAll(d, path, out));
  EXPECT_EQ(out.audio, audio);
}

TEST(DecoderDll, ManyPicturesAndLongValuesSurvive) {
  TempFolder scratch(L"tvw_bigtags");
  std::wstring path = scratch.Path() + L"song.wav";
  ASSERT_TRUE(WriteFileBytes(path, SimpleWave(1, 2, 44100, 16, pcm16Audio(10))));
  std::vector<Tag> tags;
  // Five pictures of 50000 to 250000 bytes (750000 in all) and a 70000-character non-ASCII comment
  // must read back unchanged and in order.
  for (int i = 1; i <= 5; ++i) tags.push_back({L"_albumart_" + std::to_wstring(i), L"", RampAudio(50000u * i, std::uint8_t(i))});
  tags.push_back({L"Comment", std::wstring(70000, L'\x263a'), {}});
  Decoder d;
  ASSERT_TRUE(setTags(d, path, tags));
  EXPECT_EQ(openTags(d, path), tags);
}

struct BadFile {
  const char* what;
  Bytes bytes;
};

TEST(DecoderDll, MalformedFilesFailWithAnErrorLineNamingTheFile) {
  Bytes longFmt = FmtBody(1, 2, 44100, 16);
  Bytes lying;
  AddId(lying, "RIFF");
  Add32(lying, 100);
  AddId(lying, "WAVE");
  AddId(lying, "fmt ");
  // The RIFF size claims 100 bytes, while the fmt chunk inside claims nearly 2 GB but is followed
  // only by a normal fmt body.
  Add32(lying, 0x7FFFFFF0u);  // a chunk that claims two gigabytes
  lying.insert(lying.end(), longFmt.begin(), longFmt.end());
  const BadFile cases[] = {{"empty", {}},
                           {"text", Bytes(100, 'x')},
                           {"header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                           {"huge chunk", lying},
                           {"unsupported", RiffFile({{"fmt ", FmtBody(0x55, 2, 44100, 16)}, {"data", Bytes(8)}})}};
  TempFolder scratch(L"tvw_bad");
  std::wstring dir = scratch.Path();
  Decoder d;
  for (const auto& c : cases) {
    std::wstring path = dir + L"bad.wav";
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    TvStreamInfo s;
    ZeroMemory(&s, sizeof s);
    s.sourcePath = path.c_str();
    s.openFlags = TV_OPEN_CONVERT;
    // Each file must fail to open with an error line that quotes its path and ends in CRLF.
    EXPECT_EQ(d.open(d.instance, &s), 0) << c.what;
    std::wstring errors = d.channels.errors();
    EXPECT_NE(errors.find(L"Error: WAVE: '" + path + L"' cannot be read: "), std::wstring::npos) << c.what;
    EXPECT_EQ(errors.substr(errors.size() - 2), L"\r\n");
    // Tag writing refuses the file too, and leaves it as it was.
    EXPECT_FALSE(setTags(d, path, {{L"Title", L"x", {}}})) << c.what;
    EXPECT_FALSE(d.channels.errors().empty());
    EXPECT_EQ(ReadFileData(path), c.bytes);
  }
  // A missing file fails Open with "unable to open". DecodeBlock then fails too, because no file
  // is open.
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  std::wstring missing = dir + L"missing.wav";
  s.sourcePath = missing.c_str();
  s.openFlags = TV_OPEN_INSPECT;
  EXPECT_EQ(d.open(d.instance, &s), 0);
  EXPECT_NE(d.channels.errors().find(L"unable to open"), std::wstring::npos);
  TvAudioBlock b;
  ZeroMemory(&b, sizeof b);
  EXPECT_EQ(d.decodeBlock(d.instance, &b), 0);
  EXPECT_NE(d.channels.errors().find(L"no file is open"), std::wstring::npos);
}

TEST(DecoderDll, TruncatedAudioDecodesWhatIsThereWithANote) {
  TempFolder scratch(L"tvw_trunc");
  std::wstring path = scratch.Path() + L"cut.wav";
  // 1000 frames make 4000 audio bytes. Cutting 1001 bytes off the end leaves 2999, and only whole
  // frames are decoded: 749 × 4 = 2996 bytes. The shortfall is reported on the information
  // channel, not as an error.
  Bytes audio = pcm16Audio(1000);
  Bytes file = SimpleWave(1, 2, 44100, 16, audio);
  file.resize(file.size() - 1001);
  ASSERT_TRUE(WriteFileBytes(path, file));
  Decoder d;
  Decoded out;
  ASSERT_TRUE(decodeAll(d, path, out));
  EXPECT_EQ(out.audio, Bytes(audio.begin(), audio.begin() + 2996));
  EXPECT_NE(d.channels.information().find(L"ends before its declared length"), std::wstring::npos);
  EXPECT_TRUE(d.channels.errors().empty());
}

TEST(DecoderDll, ReadsRf64Files) {
  // An RF64 file as the encoder writes it past 4 GB, made small by lowering the limit.
  tvw::MemorySink sink;
  tvw::WaveStreamWriter writer(sink);
  // With the RIFF limit lowered to 100 bytes, the 12000 bytes of audio force the writer to produce
  // RF64.
  writer.setRiffLimitForTest(100);
  Bytes audio = pcm16Audio(3000);
  ASSERT_TRUE(writer.begin(tvw::makeFormat(tvw::SampleType::Int16, 2, 44100)));
  ASSERT_TRUE(writer.writeAudio(audio.data(), audio.size()));
  ASSERT_TRUE(writer.finish());
  ASSERT_TRUE(writer.rf64());
  TempFolder scratch(L"tvw_rf64");
  std::wstring path = scratch.Path() + L"big.wav";
  ASSERT_TRUE(WriteFileBytes(path, sink.bytes));
  Decoder d;
  Decoded out;
  ASSERT_TRUE(decodeAll(d, path, out));
  EXPECT_EQ(out.audio, audio);
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_INSPECT;
  ASSERT_NE(d.open(d.instance, &s), 0);
  std::vector<Tag> props = readTagBlock(s.propertyBlock, s.propertyBlockSize);
  EXPECT_NE(std::find(props.begin(), props.end(), Tag{L"Container", L"RF64 WAVE", {}}), props.end());
  // Tags can be written into it, and the audio stays.
  ASSERT_TRUE(setTags(d, path, {{L"Title", L"Long Recording", {}}}));
  EXPECT_EQ(openTags(d, path), (std::vector<Tag>{{L"Title", L"Long Recording", {}}}));
  ASSERT_TRUE(decodeAll(d, path, out));
  EXPECT_EQ(out.audio, audio);
}

TEST(DecoderDll, AFileInUseKeepsItsOldTagsAndNothingIsLeftBehind) {
  TempFolder scratch(L"tvw_inuse");
  std::wstring dir = scratch.Path();
  std::wstring path = dir + L"busy.wav";
  Bytes original = SimpleWave(1, 2, 44100, 16, pcm16Audio(100));
  ASSERT_TRUE(WriteFileBytes(path, original));
  // Another program has the file open and does not allow it to be replaced.
  HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  Decoder d;
  bool written = setTags(d, path, {{L"Title", L"x", {}}});
  // Errors are read before the handle is closed, while the failure is still fresh.
  std::wstring errors = d.channels.errors();
  CloseHandle(other);
  EXPECT_FALSE(written);
  EXPECT_NE(errors.find(L"Error: WAVE: unable to replace"), std::wstring::npos);
  EXPECT_EQ(ReadFileData(path), original);
  WIN32_FIND_DATAW fd;
  // No file matching *.tvtag* may remain in the folder after the failed write.
  HANDLE find = FindFirstFileW((dir + L"*.tvtag*").c_str(), &fd);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left beside the original";
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST(DecoderDll, CorruptedHeadersAndTagsNeverCrashTheDecoder) {
  TempFolder scratch(L"tvw_corrupt");
  std::wstring dir = scratch.Path();
  std::wstring path = dir + L"good.wav";
  Bytes audio = pcm16Audio(200);
  ASSERT_TRUE(WriteFileBytes(path, SimpleWave(1, 2, 44100, 16, audio)));
  Decoder d;
  ASSERT_TRUE(setTags(d, path,
                      {{L"Title", L"T", {}}, {L"Artist", L"A", {}}, {L"Comment", L"C", {}},
                       {L"_albumart_1_Front Album Cover", L"", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}}}));
  const Bytes good = ReadFileData(path);
  // Every byte of the header, the INFO chunk and the ID3 chunk is tried; the audio only here and there.
  const char dataId[] = "data";
  // The audio starts 8 bytes after the first "data" id, past the id and the chunk size.
  const std::size_t audioStart =
      std::size_t(std::search(good.begin(), good.end(), dataId, dataId + 4) - good.begin()) + 8;
  int opened = 0, refused = 0;
  std::wstring bad = dir + L"bad.wav";
  // Inside the audio, only every 97th byte is flipped. Every other byte is tried with both 0xFF
  // and 0x80, so header, INFO and ID3 damage is covered fully.
  for (std::size_t i = 0; i < good.size(); i += (i < audioStart || i >= audioStart + audio.size()) ? 1 : 97) {
    for (std::uint8_t x : {std::uint8_t(0xFF), std::uint8_t(0x80)}) {
      Bytes b = good;
      b[i] ^= x;
      ASSERT_TRUE(WriteFileBytes(bad, b));
      TvStreamInfo s;
      ZeroMemory(&s, sizeof s);
      s.sourcePath = bad.c_str();
      s.openFlags = TV_OPEN_INSPECT;
      // Files that open still have their tag block parsed. Each refusal must leave an error line,
      // and Close is called either way.
      if (d.open(d.instance, &s)) {
        ++opened;
        readTagBlock(s.tagBlock, s.tagBlockSize);
      } else {
        ++refused;
        EXPECT_NE(d.channels.errors().find(L"Error: WAVE: "), std::wstring::npos) << i;
      }
      TvConversionInfo conv;
      ZeroMemory(&conv, sizeof conv);
      d.close(d.instance, &conv);
    }
  }
  // The flips must produce both outcomes: some files that open and some that are refused.
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

TEST(DecoderDll, TheInfoCopyCanBeSwitchedOffByTheStoredOption) {
  Decoder d;
  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  // Index 0 of the option gives its registry location and the text "Write", index 1 gives "Do not
  // write", and index 2 is refused.
  ASSERT_NE(d.get(d.instance, L"ID Tag Options", &v), 0);
  EXPECT_STREQ(v.text2, L"Codecs\\WAVE\\InfoChunk");
  EXPECT_STREQ(v.text3, L"Write");
  v.number = 1;
  ASSERT_NE(d.get(d.instance, L"ID Tag Options", &v), 0);
  EXPECT_STREQ(v.text3, L"Do not write");
  v.number = 2;
  EXPECT_EQ(d.get(d.instance, L"ID Tag Options", &v), 0);

  TempFolder scratch(L"tvw_noinfo");

  std::wstring path = scratch.Path() + L"song.wav";
  ASSERT_TRUE(WriteFileBytes(path, SimpleWave(1, 2, 44100, 16, pcm16Audio(100))));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\Codecs\\WAVE", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Storing 1 in InfoChunk under the user's key selects "Do not write". The value is removed right
  // after the write, before any assertion could stop the test.
  DWORD index = 1;
  RegSetValueExW(key, L"InfoChunk", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof index);
  bool written = setTags(d, path, {{L"Title", L"Only In Id3", {}}});
  RegDeleteValueW(key, L"InfoChunk");
  RegCloseKey(key);
  ASSERT_TRUE(written);
  Bytes file = ReadFileData(path);
  std::string raw(file.begin(), file.end());
  // No INAM is written, yet the Title still reads back, from the ID3 chunk alone.
  EXPECT_EQ(raw.find("INAM"), std::string::npos);
  EXPECT_EQ(openTags(d, path), (std::vector<Tag>{{L"Title", L"Only In Id3", {}}}));
}
