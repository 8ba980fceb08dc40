// The FLAC DLLs driven like the engine drives them: what they answer, round
// trips through both of them for a table of formats, tags in the encoder's
// output, and the error lines of files they cannot take.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "PluginHost.h"

using namespace tvtest;
using namespace wavetest;

namespace {

// Drives the FLAC encoder and decoder DLLs through the suite's host wrappers, with each Encoder
// and Decoder naming its DLL path for its host base. encodeFile runs a conversion through begin, a
// series of encode calls and end. decodeFile opens a file for conversion, pulls blocks until the
// last one and closes it. The tests build formats with pcmFormat and audio with testAudio, and
// write into a TempFolder. They then decode or inspect the result and compare samples, stream
// descriptions, tag blocks and the text on each host's error and information channels.
struct Encoder : EncoderHost {
  Encoder() : EncoderHost(L"encoder\\FLAC.DLL") {}  // the engine's spelling: codec name + ".DLL"
};

struct Decoder : DecoderHost {
  Decoder() : DecoderHost(L"decoder\\FLAC.dll") {}
};

// Fills only the WAVEFORMATEX part and leaves cbSize at zero; block align is whole bytes per
// frame, so 2 channels of 24 bits give 6 bytes and, at 44100 Hz, 264600 bytes per second.
WAVEFORMATEXTENSIBLE pcmFormat(WORD channels, DWORD rate, WORD bits, bool isFloat = false) {
  WAVEFORMATEXTENSIBLE f;
  ZeroMemory(&f, sizeof f);
  f.Format.wFormatTag = isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
  f.Format.nChannels = channels;
  f.Format.nSamplesPerSec = rate;
  f.Format.wBitsPerSample = bits;
  f.Format.nBlockAlign = WORD(channels * bits / 8);
  f.Format.nAvgBytesPerSec = f.Format.nBlockAlign * rate;
  return f;
}

// Noise with a little structure, so the encoder has something to predict.
Bytes testAudio(std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(bytes);
  // Every third byte keeps only the top 4 bits of the draw (0 to 15) and the others the top 8 bits
  // (0 to 255); the fixed seed makes every run feed the same bytes.
  for (std::size_t i = 0; i < bytes; ++i) b[i] = std::uint8_t(random() >> (i % 3 == 0 ? 28 : 24));
  return b;
}

bool encodeFile(Encoder& e, const std::wstring& out, const WAVEFORMATEXTENSIBLE& format, const Bytes& audio,
                const wchar_t* commandLine, const Bytes& tags = Bytes()) {
  TvStreamInfo stream;
  ZeroMemory(&stream, sizeof stream);
  stream.description.format = format;
  // Whole frames times 1000 over the rate, truncated: 176400 bytes of 4-byte frames at 44100 Hz
  // give 44100 frames and 1000 ms.
  stream.description.lengthMs = INT64(audio.size() / format.Format.nBlockAlign * 1000 / format.Format.nSamplesPerSec);
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  c.sourcePath = L"source.wav";
  c.outputPath = out.c_str();
  c.codecCommandLine = commandLine;
  c.description = &stream.description;
  // An empty tag list goes to the encoder as a null block with size zero.
  c.tagBlock = tags.empty() ? nullptr : tags.data();
  c.tagBlockSize = INT32(tags.size());
  // When begin fails, neither encode nor end is called.
  if (!e.begin(e.instance, &c)) return false;
  // Pieces of 1000 frames, with a shorter last piece when the audio does not fill one; each block
  // points at a fresh copy of its piece.
  const std::size_t piece = std::size_t(format.Format.nBlockAlign) * 1000;
  for (std::size_t at = 0; at < audio.size(); at += piece) {
    Bytes copy(audio.begin() + std::ptrdiff_t(at), audio.begin() + std::ptrdiff_t(std::min(audio.size(), at + piece)));
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    b.data = copy.data();
    b.dataSize = INT32(copy.size());
    b.format = format;
    if (!e.encode(e.instance, &b)) return false;
  }
  // Starting at 1 lets the check prove that end cleared it.
  INT32 writeTags = 1;
  return e.end(e.instance, &c, &writeTags) && writeTags == 0;  // the encoder writes the tags itself
}

// Zeroes s before opening, so callers may reuse one TvStreamInfo. Every block's bytes are appended
// to audio and blocks with null data are skipped. When open or any block fails, it returns false
// without calling close.
bool decodeFile(Decoder& d, const std::wstring& path, TvStreamInfo& s, Bytes& audio, int* blocks = nullptr) {
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_CONVERT;
  if (!d.open(d.instance, &s)) return false;
  // n counts from 1, so blocks reports the number of decodeBlock calls including the last one.
  for (int n = 1;; ++n) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    if (!d.decodeBlock(d.instance, &b)) return false;
    if (b.data) audio.insert(audio.end(), b.data, b.data + b.dataSize);
    if (b.lastBlock) {
      if (blocks) *blocks = n;
      break;
    }
  }
  return d.close(d.instance, nullptr) != 0;
}

TEST(FlacDlls, AnswerWhatTheSuiteAsks) {
  Decoder d;
  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  ASSERT_TRUE(d.get(d.instance, L"Decodes", &v));
  EXPECT_STREQ(v.text, L".flac");
  // Index 1 asks for a second extension; the decoder offers only one.
  v.index = 1;
  EXPECT_FALSE(d.get(d.instance, L"Decodes", &v));
  ASSERT_TRUE(d.get(d.instance, L"Decoder Description", &v));
  EXPECT_STREQ(v.text, L"FLAC Decoder");
  ASSERT_TRUE(d.get(d.instance, L"Property Elements", &v));
  EXPECT_STREQ(v.text, L"Audio Quality\rEncoder\rAudio Format\rCompression Ratio\rMD5 Signature");

  Encoder e;
  ZeroMemory(&v, sizeof v);
  ASSERT_TRUE(e.get(e.instance, L"Extension", &v));
  EXPECT_STREQ(v.text, L".flac");
  EXPECT_TRUE(e.get(e.instance, L"NeedHQAudio", &v));
  EXPECT_FALSE(e.get(e.instance, L"SendRawUnCompressed", &v));
  // For "Options", index picks the option and number picks one of its choices: for option 0,
  // choice 9 is the last and choice 10 is past the end.
  v.index = 0;
  v.number = 9;
  ASSERT_TRUE(e.get(e.instance, L"Options", &v));
  EXPECT_STREQ(v.text, L"Compression Level");
  EXPECT_STREQ(v.text2, L"Codecs\\FLAC\\Level");
  EXPECT_STREQ(v.text3, L"8 (smallest)");
  v.number = 10;
  EXPECT_FALSE(e.get(e.instance, L"Options", &v));
  v.index = 1;
  v.number = 1;
  ASSERT_TRUE(e.get(e.instance, L"Options", &v));
  EXPECT_STREQ(v.text2, L"Codecs\\FLAC\\Verify");
}

// One row of the round-trip table; options is appended to the command line as is, so non-empty
// options begin with a space.
struct Case {
  WORD channels;
  DWORD rate;
  WORD bits;
  const wchar_t* options;
};

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, DecodesToTheSamplesEncoded) {
  const Case& c = GetParam();
  WAVEFORMATEXTENSIBLE f = pcmFormat(c.channels, c.rate, c.bits);
  // A third of a second plus 17 frames, so the length seldom lands on a whole piece; at 8000 Hz
  // that is 2683 frames, fed as pieces of 1000, 1000 and 683. The seed differs per row, e.g. 2016
  // for 2 channels of 16 bits.
  Bytes audio = testAudio(std::size_t(f.Format.nBlockAlign) * (c.rate / 3 + 17), c.channels * 1000 + c.bits);
  TempFolder scratch(L"tvw_flac_round_trip");
  std::wstring path = scratch.Path() + L"out.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, f, audio, c.options)) << e.channels.errors();
  Decoder d;
  TvStreamInfo s;
  Bytes got;
  int blocks = 0;
  ASSERT_TRUE(decodeFile(d, path, s, got, &blocks)) << d.channels.errors();
  EXPECT_EQ(s.description.format.Format.nChannels, c.channels);
  EXPECT_EQ(s.description.format.Format.nSamplesPerSec, c.rate);
  EXPECT_EQ(s.description.format.Format.wBitsPerSample, c.bits);
  // The same truncating formula as encodeFile: at 44100 Hz, 14717 frames give 333 ms.
  EXPECT_EQ(s.description.lengthMs, INT64((c.rate / 3 + 17) * 1000ull / c.rate));
  // FLAC is lossless, so the decoded bytes must equal the input exactly.
  EXPECT_TRUE(got == audio);
  EXPECT_GE(blocks, 1);
  EXPECT_EQ(d.channels.errors(), L"");
}

// Rows span 1 to 8 channels, 8 to 32 bits and 8000 to 384000 Hz, with and without levels and
// -verify.
INSTANTIATE_TEST_SUITE_P(Table, RoundTrip,
                         ::testing::Values(Case{1, 8000, 8, L""}, Case{2, 44100, 16, L""},
                                           Case{2, 44100, 16, L" -level=0"}, Case{2, 44100, 16, L" -level=8 -verify"},
                                           Case{3, 22050, 24, L""}, Case{6, 48000, 24, L" -verify"},
                                           Case{2, 96000, 32, L""}, Case{8, 384000, 16, L" -level=1"},
                                           Case{8, 192000, 32, L" -level=8"}, Case{4, 11025, 8, L""}));

TEST(FlacEncoder, FloatInputBecomes24BitIntegers) {
  WAVEFORMATEXTENSIBLE f = pcmFormat(2, 44100, 32, true);
  // 4410 frames of 8 bytes: two 4-byte floats per frame.
  Bytes audio(8 * 4410);
  for (std::size_t i = 0; i < audio.size() / 4; ++i) {
    // A ramp from -100/128 up to 99/128 that repeats every 200 samples, so every value stays
    // within full scale.
    float v = float(int(i % 200) - 100) / 128.0f;
    std::memcpy(&audio[i * 4], &v, 4);
  }
  TempFolder scratch(L"tvw_flac_float");
  std::wstring path = scratch.Path() + L"out.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, f, audio, L"")) << e.channels.errors();
  EXPECT_NE(e.channels.information().find(L"24-bit"), std::wstring::npos);
  Decoder d;
  TvStreamInfo s;
  Bytes got;
  ASSERT_TRUE(decodeFile(d, path, s, got));
  EXPECT_EQ(s.description.format.Format.wBitsPerSample, 24);
  // Each 4-byte float comes back as a 3-byte sample.
  ASSERT_EQ(got.size(), audio.size() / 4 * 3);
  // -100/128 is -0.78125 of full scale: -6553600 in 24 bits.
  std::int32_t first = std::int32_t(std::uint32_t(got[0] << 8 | got[1] << 16 | std::uint32_t(got[2]) << 24)) >> 8;
  EXPECT_EQ(first, -6553600);
}

// The block's float type differs from the stream's 16-bit integers, and the decoded file must hold
// the stream's type.
TEST(FlacEncoder, BlocksOfAnotherSampleTypeAreBroughtToTheStreams) {
  WAVEFORMATEXTENSIBLE stream = pcmFormat(1, 8000, 16);
  WAVEFORMATEXTENSIBLE block = pcmFormat(1, 8000, 32, true);  // as a float effect hands it out
  TempFolder scratch(L"tvw_flac_block_type");
  std::wstring path = scratch.Path() + L"out.flac";
  Encoder e;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.description.format = stream;
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  c.outputPath = path.c_str();
  c.codecCommandLine = L"";
  c.description = &s.description;
  ASSERT_TRUE(e.begin(e.instance, &c));
  // Scaled by 32768: 0.5 gives 16384, -0.25 gives -8192, 1/32768 gives 1 and -1.0 gives -32768,
  // the 16-bit minimum.
  std::vector<float> samples = {0.0f, 0.5f, -0.25f, 1.0f / 32768, -1.0f};
  TvAudioBlock b;
  ZeroMemory(&b, sizeof b);
  b.data = reinterpret_cast<BYTE*>(samples.data());
  b.dataSize = INT32(samples.size() * 4);
  b.format = block;
  ASSERT_TRUE(e.encode(e.instance, &b)) << e.channels.errors();
  INT32 writeTags = 1;
  // Unlike encodeFile, this test does not check what end leaves in writeTags.
  ASSERT_TRUE(e.end(e.instance, &c, &writeTags));
  Decoder d;
  Bytes got;
  // decodeFile zeroes s again before reusing it to open the new file.
  ASSERT_TRUE(decodeFile(d, path, s, got));
  Bytes want;
  // The expected samples as little-endian 16-bit pairs.
  for (int v : {0, 16384, -8192, 1, -32768}) {
    want.push_back(BYTE(v & 0xFF));
    want.push_back(BYTE((v >> 8) & 0xFF));
  }
  EXPECT_EQ(got, want);
}

TEST(FlacEncoder, TagBlockBecomesCommentsAndPictures) {
  WAVEFORMATEXTENSIBLE f = pcmFormat(2, 44100, 16);
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
               0,    0,   0,   5,   0,    0,    0,    7,    8, 2, 0, 0, 0, 1, 2, 3, 4};
  // The third tag carries only binary data with an empty value, and all three must come back
  // unchanged from the written file.
  std::vector<Tag> tags = {{L"Title", L"T", {}}, {L"Artist", L"A\rB", {}}, {L"_albumart_1_Media", L"", png}};
  TempFolder scratch(L"tvw_flac_tags");
  std::wstring path = scratch.Path() + L"out.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, f, testAudio(4 * 44100, 3), L"", tagBlock(tags))) << e.channels.errors();
  Decoder d;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  // The inspect flag only opens the file; no block is decoded and close is never called before the
  // delete below.
  s.openFlags = TV_OPEN_INSPECT;
  ASSERT_TRUE(d.open(d.instance, &s)) << d.channels.errors();
  EXPECT_EQ(readTagBlock(s.tagBlock, s.tagBlockSize), tags);
  std::vector<Tag> props = readTagBlock(s.propertyBlock, s.propertyBlockSize);
  ASSERT_GE(props.size(), 2u);
  EXPECT_EQ(props[0], (Tag{L"Audio Quality", L"Lossless", {}}));
  EXPECT_EQ(props[1].name, L"Encoder");
  // rfind with position 0 succeeds only when the value starts with the text.
  EXPECT_EQ(props[1].value.rfind(L"reference libFLAC", 0), 0u);
  // An inspection does not hold the file.
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST(FlacDlls, SpeakerLayoutOtherThanFlacsOwnSurvivesRoundTripAndTagEdits) {
  WAVEFORMATEXTENSIBLE f = pcmFormat(4, 48000, 16);
  f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
  f.Format.cbSize = 22;
  f.Samples.wValidBitsPerSample = 16;
  f.dwChannelMask = 0x603;  // front left/right, side left/right (FLAC's own: front and back)
  f.SubFormat = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  TempFolder scratch(L"tvw_flac_mask");
  std::wstring path = scratch.Path() + L"m.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, f, testAudio(8 * 4800, 9), L"", tagBlock({{L"Title", L"T", {}}})));
  // Pass 0 reads the encoder's output and then edits the title; pass 1 checks that the layout and
  // the longer title survived that edit, then edits again.
  for (int pass = 0; pass < 2; ++pass) {
    Decoder d;
    TvStreamInfo s;
    Bytes audio;
    ASSERT_TRUE(decodeFile(d, path, s, audio)) << d.channels.errors();
    EXPECT_EQ(s.description.format.Format.wFormatTag, WAVE_FORMAT_EXTENSIBLE);
    EXPECT_EQ(s.description.format.dwChannelMask, 0x603u) << "pass " << pass;
    ZeroMemory(&s, sizeof s);
    s.sourcePath = path.c_str();
    // Reopens the same decoder instance, which decodeFile has just closed.
    s.openFlags = TV_OPEN_TAGS_ONLY;
    ASSERT_TRUE(d.open(d.instance, &s));
    std::vector<Tag> want = {{L"Title", pass == 0 ? L"T" : L"A much longer title than before", {}}};
    EXPECT_EQ(readTagBlock(s.tagBlock, s.tagBlockSize), want) << "the layout is not a tag";
    // A tag edit keeps the layout.
    Bytes update = tagBlock({{L"Title", L"A much longer title than before", {}}});
    TvSettingValue v;
    ZeroMemory(&v, sizeof v);
    v.text = path.c_str();
    // For "IDTags", text carries the path, number the block size and data the tag block.
    v.number = INT32(update.size());
    v.data = update.data();
    ASSERT_TRUE(d.set(d.instance, L"IDTags", &v)) << d.channels.errors();
  }
}

// A tag holding U+FFFF (which libFLAC refuses in a comment) neither stops a
// conversion nor a later tag edit; it is written as U+FFFD.
TEST(FlacDlls, NoncharacterInATagIsWrittenAsReplacementCharacter) {
  TempFolder scratch(L"tvw_flac_nonchar");
  std::wstring path = scratch.Path() + L"n.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, pcmFormat(2, 44100, 16), testAudio(4 * 4410, 5), L"",
                         tagBlock({{L"Title", L"a\uFFFFb", {}}, {L"Artist", L"A", {}}})))
      << e.channels.errors();
  Decoder d;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_TAGS_ONLY;
  ASSERT_TRUE(d.open(d.instance, &s)) << d.channels.errors();
  EXPECT_EQ(readTagBlock(s.tagBlock, s.tagBlockSize),
            (std::vector<Tag>{{L"Title", L"a\uFFFDb", {}}, {L"Artist", L"A", {}}}));

  // Only Artist is sent, yet the expected result below still holds Title, and U+FFFE must come
  // back as U+FFFD as well.
  Bytes update = tagBlock({{L"Artist", L"B\uFFFE", {}}});
  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  v.text = path.c_str();
  v.number = INT32(update.size());
  v.data = update.data();
  ASSERT_TRUE(d.set(d.instance, L"IDTags", &v)) << d.channels.errors();
  // A fresh decoder reads the file as the edit left it.
  Decoder again;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_TAGS_ONLY;
  ASSERT_TRUE(again.open(again.instance, &s)) << again.channels.errors();
  EXPECT_EQ(readTagBlock(s.tagBlock, s.tagBlockSize),
            (std::vector<Tag>{{L"Title", L"a\uFFFDb", {}}, {L"Artist", L"B\uFFFD", {}}}));
}

// STREAMINFO's largest block size: 1152 samples at levels 0 to 2, 4096 above.
unsigned maxBlockSize(const std::wstring& path) {
  // Bytes 10 and 11 hold the big-endian maximum block size, after the 4-byte marker, the 4-byte
  // block header and the 2-byte minimum; a file of 12 bytes or fewer gives 0.
  Bytes b = ReadFileData(path);
  return b.size() > 12 ? unsigned(b[10] << 8 | b[11]) : 0;
}

TEST(FlacEncoder, StoredLevelAppliesUnlessTheCommandLineGivesOne) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrune\\Tonvera\\Codecs\\FLAC", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  TempFolder scratch(L"tvw_flac_stored");
  std::wstring dir = scratch.Path();
  WAVEFORMATEXTENSIBLE f = pcmFormat(2, 44100, 16);
  Bytes audio = testAudio(4 * 20000, 11);
  Encoder e;
  // Encoded before any level is stored, so it shows the default.
  bool ok = encodeFile(e, dir + L"default.flac", f, audio, L"");
  DWORD index = 1;  // level 0
  RegSetValueExW(key, L"Level", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof index);
  // Results are combined in ok, so the stored value is deleted and the key closed before any
  // assertion can end the test.
  ok = encodeFile(e, dir + L"stored.flac", f, audio, L"") && ok;
  ok = encodeFile(e, dir + L"given.flac", f, audio, L" -level=8") && ok;
  RegDeleteValueW(key, L"Level");
  RegCloseKey(key);
  ASSERT_TRUE(ok) << e.channels.errors();
  // The default gives 4096, while the stored level 0 gives 1152.
  EXPECT_EQ(maxBlockSize(dir + L"default.flac"), 4096u);
  EXPECT_EQ(maxBlockSize(dir + L"stored.flac"), 1152u);
  EXPECT_EQ(maxBlockSize(dir + L"given.flac"), 4096u);  // the command line wins
}

TEST(FlacEncoder, RefusesWhatFlacCannotHold) {
  Encoder e;
  TempFolder scratch(L"tvw_flac_refused");
  std::wstring dir = scratch.Path();
  // Nine channels of 16 bits: 18-byte frames, 100 of them.
  EXPECT_FALSE(encodeFile(e, dir + L"nine.flac", pcmFormat(9, 44100, 16), Bytes(18 * 100), L""));
  EXPECT_NE(e.channels.errors().find(L"1 to 8 channels"), std::wstring::npos);
  EXPECT_FALSE(encodeFile(e, dir + L"level.flac", pcmFormat(2, 44100, 16), Bytes(400), L" -level=12"));
  EXPECT_NE(e.channels.errors().find(L"Error: FLAC encoder: -level=\"12\" is not a compression level"),
            std::wstring::npos);
  // The "missing" folder is never created inside the scratch folder.
  EXPECT_FALSE(encodeFile(e, dir + L"missing\\x.flac", pcmFormat(2, 44100, 16), Bytes(400), L""));
  EXPECT_NE(e.channels.errors().find(L"unable to create"), std::wstring::npos);
}

TEST(FlacDecoder, FilesItCannotReadEndInAnErrorLine) {
  TempFolder scratch(L"tvw_flac_bad");
  std::wstring dir = scratch.Path();
  ASSERT_TRUE(WriteFileBytes(dir + L"text.flac", Bytes{'h', 'e', 'l', 'l', 'o'}));
  ASSERT_TRUE(WriteFileBytes(dir + L"empty.flac", Bytes()));
  // Covers bytes that are not FLAC, an empty file and a file that does not exist; each error must
  // start with the decoder's prefix and name the file.
  for (const wchar_t* name : {L"text.flac", L"empty.flac", L"absent.flac"}) {
    Decoder d;
    TvStreamInfo s;
    Bytes audio;
    EXPECT_FALSE(decodeFile(d, dir + name, s, audio)) << name;
    std::wstring errors = d.channels.errors();
    EXPECT_EQ(errors.rfind(L"Error: FLAC: ", 0), 0u) << errors;
    EXPECT_NE(errors.find(name), std::wstring::npos) << errors;
  }
  // A fresh decoder asked for a block without any open.
  Decoder d;
  TvAudioBlock b;
  ZeroMemory(&b, sizeof b);
  EXPECT_FALSE(d.decodeBlock(d.instance, &b));
  EXPECT_NE(d.channels.errors().find(L"no file is open"), std::wstring::npos);
}

TEST(FlacDecoder, DamagedFrameNamesFileAndPosition) {
  WAVEFORMATEXTENSIBLE f = pcmFormat(2, 44100, 16);
  TempFolder scratch(L"tvw_flac_damaged");
  std::wstring path = scratch.Path() + L"d.flac";
  Encoder e;
  ASSERT_TRUE(encodeFile(e, path, f, testAudio(4 * 44100, 5), L""));
  Bytes bytes = ReadFileData(path);
  // A single flipped bit must make the decode fail with an error naming the file and a byte
  // position.
  bytes[bytes.size() - 3000] ^= 0x10;  // in the last frames
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  Decoder d;
  TvStreamInfo s;
  Bytes audio;
  EXPECT_FALSE(decodeFile(d, path, s, audio));
  std::wstring errors = d.channels.errors();
  EXPECT_NE(errors.find(L"d.flac' is damaged"), std::wstring::npos) << errors;
  EXPECT_NE(errors.find(L"at byte "), std::wstring::npos) << errors;
}

}  // namespace
