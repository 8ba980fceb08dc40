/*
 * Checks parseWave on files built in memory. Each supported format must give the expected sample
 * type, tag and audio bytes. Damaged files must fail with an error that contains a given phrase.
 * Every cut of a file must either fail, when it ends before the audio, or give whole frames of
 * shorter audio. An oversized data chunk must be clamped to whole frames, and metadata chunks must
 * be found on both sides of the audio.
 */
#include <gtest/gtest.h>

#include "RiffReader.h"
#include "WaveBuilder.h"

using namespace tvw;
using tvtest::FmtBody;
using tvtest::RiffFile;

struct FormatCase {
  const char* what;
  // tag is 1 in the pcm cases and 3 in the float cases; the same value is expected back from
  // effectiveTag() whether or not the format is extensible.
  std::uint16_t tag, channels, bits;
  bool extensible;
  SampleType type;
};

class ReadsFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReadsFormat, FindsTypeAndAudio) {
  const FormatCase& c = GetParam();
  // One frame in bytes: the 5.1 case gives 6 × 24 / 8 = 18, so the audio holds exactly 100 frames.
  std::uint16_t align = std::uint16_t(c.channels * c.bits / 8);
  Bytes audio = tvtest::RampAudio(align * 100u);
  Bytes file = tvtest::SimpleWave(c.tag, c.channels, 48000, c.bits, audio, c.extensible);
  MemorySource src(file);
  WaveLayout layout;
  std::string error;
  ASSERT_TRUE(parseWave(src, layout, error)) << c.what << ": " << error;
  EXPECT_EQ(layout.format.sampleType(), c.type) << c.what;
  EXPECT_EQ(layout.format.isExtensible(), c.extensible);
  EXPECT_EQ(layout.format.effectiveTag(), c.tag);
  EXPECT_EQ(layout.dataSize, audio.size());
  EXPECT_EQ(Bytes(file.begin() + std::ptrdiff_t(layout.dataOffset), file.begin() + std::ptrdiff_t(layout.dataOffset + layout.dataSize)), audio);
  // The audio fits the file, so the reader must not report it as cut short.
  EXPECT_FALSE(layout.dataTruncated);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadsFormat,
    ::testing::Values(FormatCase{"pcm8", 1, 1, 8, false, SampleType::UInt8},
                      FormatCase{"pcm16", 1, 2, 16, false, SampleType::Int16},
                      FormatCase{"pcm24", 1, 2, 24, false, SampleType::Int24},
                      FormatCase{"pcm32", 1, 2, 32, false, SampleType::Int32},
                      FormatCase{"float32", 3, 2, 32, false, SampleType::Float32},
                      FormatCase{"float64", 3, 1, 64, false, SampleType::Float64},
                      FormatCase{"extensible pcm24 5.1", 1, 6, 24, true, SampleType::Int24},
                      FormatCase{"extensible float", 3, 2, 32, true, SampleType::Float32}));

struct BadCase {
  const char* what;
  Bytes file;
  const char* reason;
};

// The size written counts the four bytes of "WAVE" plus rest, as a RIFF header does. Passing the
// id lets a case use a wrong one ("RIFX") or "RF64".
Bytes withRiffHeader(const char* id, const Bytes& rest) {
  Bytes b;
  tvtest::AddId(b, id);
  tvtest::Add32(b, std::uint32_t(rest.size() + 4));
  tvtest::AddId(b, "WAVE");
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

// Each reason is matched as a substring of the reader's error, so only the phrase given needs to
// appear in it.
std::vector<BadCase> badCases() {
  Bytes pcm = FmtBody(1, 2, 44100, 16);
  Bytes overrun;
  tvtest::AddId(overrun, "LIST");
  // The LIST chunk claims 1000 bytes but only "INFO" follows, so its end lies past the file's end.
  tvtest::Add32(overrun, 1000);
  tvtest::AddText(overrun, "INFO");
  Bytes shortFmt = pcm;
  // Twelve bytes of fmt body leave out the bits-per-sample field.
  shortFmt.resize(12);
  Bytes zeroChannels = FmtBody(1, 0, 44100, 16);
  return {
      {"empty", {}, "too short"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF WAVE"},
      {"avi", withRiffHeader("RIFX", {}), "not a RIFF WAVE"},
      {"no fmt", RiffFile({{"data", Bytes(8)}}), "no 'fmt '"},
      {"no data", RiffFile({{"fmt ", pcm}}), "no 'data'"},
      {"short fmt", RiffFile({{"fmt ", shortFmt}, {"data", Bytes(8)}}), "too short"},
      {"chunk runs past the end", withRiffHeader("RIFF", overrun), "runs past the end"},
      {"adpcm", RiffFile({{"fmt ", FmtBody(2, 2, 44100, 4)}, {"data", Bytes(8)}}), "not supported"},
      {"no channels", RiffFile({{"fmt ", zeroChannels}, {"data", Bytes(8)}}), "channel count"},
      {"no rate", RiffFile({{"fmt ", FmtBody(1, 2, 0, 16)}, {"data", Bytes(8)}}), "sample rate"},
      {"12-bit float", RiffFile({{"fmt ", FmtBody(3, 2, 44100, 16)}, {"data", Bytes(8)}}), "not supported"},
      {"rf64 without ds64", withRiffHeader("RF64", [] {
         // Chunks are written by hand here so the header can say RF64. The data size 0xFFFFFFFF is
         // the placeholder whose real value an RF64 file keeps in ds64, and this file has no ds64.
         Bytes b;
         tvtest::AddId(b, "fmt ");
         tvtest::Add32(b, 16);
         Bytes f = FmtBody(1, 2, 44100, 16);
         b.insert(b.end(), f.begin(), f.end());
         tvtest::AddId(b, "data");
         tvtest::Add32(b, 0xFFFFFFFFu);
         return b;
       }()),
       "no 'ds64'"},
  };
}

TEST(WaveReader, DamagedFilesGiveAReason) {
  for (const auto& c : badCases()) {
    MemorySource src(c.file);
    WaveLayout layout;
    std::string error;
    EXPECT_FALSE(parseWave(src, layout, error)) << c.what;
    // Checking the text makes sure each file fails for its own reason and not for some earlier
    // check.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(WaveReader, EveryTruncationIsAnErrorOrShorterAudio) {
  Bytes audio = tvtest::RampAudio(400);
  // The small LIST chunk puts a complete chunk between fmt and data, so cuts inside metadata are
  // tried as well.
  Bytes file = RiffFile({{"fmt ", FmtBody(1, 2, 44100, 16)}, {"LIST", [] {
                            Bytes b;
                            tvtest::AddText(b, "INFOINAM");
                            tvtest::Add32(b, 4);
                            tvtest::AddText(b, "abc");
                            b.push_back(0);
                            return b;
                          }()},
                         {"data", audio}});
  // data is the last chunk and 400 is even, so there is no pad byte and the audio starts exactly
  // 400 bytes before the end.
  std::size_t dataStart = file.size() - audio.size();
  // n stays below file.size(), so every file tried is cut short somewhere.
  for (std::size_t n = 0; n < file.size(); ++n) {
    Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(n));
    MemorySource src(cut);
    WaveLayout layout;
    std::string error;
    bool ok = parseWave(src, layout, error);
    if (n < dataStart) {
      EXPECT_FALSE(ok) << n;
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(ok) << n << ": " << error;
      EXPECT_TRUE(layout.dataTruncated);
      EXPECT_EQ(layout.dataSize, (n - dataStart) / 4 * 4);
      EXPECT_LE(layout.dataOffset + layout.dataSize, n);
    }
  }
}

TEST(WaveReader, DataChunkLargerThanTheFileIsClampedToWholeFrames) {
  Bytes file = tvtest::SimpleWave(1, 2, 44100, 16, tvtest::RampAudio(103));
  // Declare far more audio than there is.
  std::size_t sizeAt = file.size() - 103 - 1 - 4;
  // Overwrites only the declared size and leaves the audio as it was.
  put32(file.data() + sizeAt, 0x7FFFFFF0u);
  MemorySource src(file);
  WaveLayout layout;
  std::string error;
  ASSERT_TRUE(parseWave(src, layout, error)) << error;
  EXPECT_TRUE(layout.dataTruncated);
  EXPECT_EQ(layout.dataSize, 104u);  // 103 bytes + pad byte, cut to frames of 4
}

TEST(WaveReader, FindsMetadataChunksBeforeAndAfterTheAudio) {
  Bytes info;
  tvtest::AddText(info, "INFO");
  // A complete ID3 header of 10 bytes that declares no frames.
  Bytes id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
  Bytes file = RiffFile({{"fmt ", FmtBody(1, 1, 8000, 16)}, {"LIST", info}, {"data", Bytes(10)}, {"id3 ", id3}});
  MemorySource src(file);
  WaveLayout layout;
  std::string error;
  ASSERT_TRUE(parseWave(src, layout, error)) << error;
  // Chunk indices count from 0 in file order: fmt 0, LIST 1, data 2, id3 3.
  EXPECT_EQ(layout.infoChunk, 1);
  EXPECT_EQ(layout.dataChunk, 2);
  EXPECT_EQ(layout.id3Chunk, 3);
}
