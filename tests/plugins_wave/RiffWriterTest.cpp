/*
 * Checks WaveStreamWriter, which writes a WAVE file into a MemorySink, and rewriteWave, which
 * copies a parsed file with new metadata. Each result is read back through parseWave and compared
 * byte for byte with the audio put in. The writer is used as begin, then any number of writeAudio
 * calls, then finish; rf64() is asked afterwards.
 */
#include <gtest/gtest.h>

#include "RiffReader.h"
#include "RiffWriter.h"
#include "WaveBuilder.h"

using namespace tvw;

namespace {
WaveLayout parsed(const Bytes& file) {
  MemorySource src(file);
  WaveLayout layout;
  std::string error;
  // EXPECT rather than ASSERT, so a parse failure is reported and the caller still gets a layout
  // to continue with.
  EXPECT_TRUE(parseWave(src, layout, error)) << error;
  return layout;
}
Bytes audioOf(const Bytes& file, const WaveLayout& l) {
  // The bytes the layout names as audio, from dataOffset for dataSize bytes.
  return Bytes(file.begin() + std::ptrdiff_t(l.dataOffset), file.begin() + std::ptrdiff_t(l.dataOffset + l.dataSize));
}
}  // namespace

TEST(WaveStreamWriter, WritesARiffFileOtherReadersAccept) {
  MemorySink sink;
  WaveStreamWriter w(sink);
  WaveFormat f = makeFormat(SampleType::Int16, 2, 44100);
  Bytes audio = tvtest::RampAudio(4000);
  ASSERT_TRUE(w.begin(f));
  // Two calls of 1000 and 3000 bytes must come out as one run of 4000.
  ASSERT_TRUE(w.writeAudio(audio.data(), 1000));
  ASSERT_TRUE(w.writeAudio(audio.data() + 1000, 3000));
  ASSERT_TRUE(w.finish());
  EXPECT_FALSE(w.rf64());
  EXPECT_EQ(std::string(sink.bytes.begin(), sink.bytes.begin() + 4), "RIFF");
  EXPECT_EQ(le32(sink.bytes.data() + 4), sink.bytes.size() - 8);
  WaveLayout l = parsed(sink.bytes);
  EXPECT_EQ(l.format.formatTag, kTagPcm);
  // 44100 frames per second × 2 channels × 2 bytes = 176400.
  EXPECT_EQ(l.format.avgBytesPerSec, 176400u);
  EXPECT_EQ(audioOf(sink.bytes, l), audio);
}

TEST(WaveStreamWriter, OddAudioIsPaddedOutsideTheDataSize) {
  MemorySink sink;
  WaveStreamWriter w(sink);
  ASSERT_TRUE(w.begin(makeFormat(SampleType::UInt8, 1, 8000)));
  Bytes audio = tvtest::RampAudio(7);
  ASSERT_TRUE(w.writeAudio(audio.data(), audio.size()));
  ASSERT_TRUE(w.finish());
  // Seven bytes of 8-bit mono need one pad byte to keep chunks even, and the pad is not counted in
  // the data size below.
  EXPECT_EQ(sink.bytes.size() % 2, 0u);
  WaveLayout l = parsed(sink.bytes);
  EXPECT_EQ(l.dataSize, 7u);
}

TEST(WaveStreamWriter, BecomesRf64PastTheRiffLimit) {
  MemorySink sink;
  WaveStreamWriter w(sink);
  // 1800 bytes of 24-bit stereo are more than this limit allows, which forces the RF64 form.
  w.setRiffLimitForTest(1000);  // stands in for 4 GB
  WaveFormat f = makeFormat(SampleType::Int24, 2, 48000);
  Bytes audio = tvtest::RampAudio(6 * 300);
  ASSERT_TRUE(w.begin(f));
  ASSERT_TRUE(w.writeAudio(audio.data(), audio.size()));
  ASSERT_TRUE(w.finish());
  EXPECT_TRUE(w.rf64());
  EXPECT_EQ(std::string(sink.bytes.begin(), sink.bytes.begin() + 4), "RF64");
  // The 32-bit RIFF size holds the placeholder 0xFFFFFFFF; the real sizes follow in ds64.
  EXPECT_EQ(le32(sink.bytes.data() + 4), 0xFFFFFFFFu);
  EXPECT_EQ(std::string(sink.bytes.begin() + 12, sink.bytes.begin() + 16), "ds64");
  // ds64 begins at offset 12, its size field is at 16 and its 64-bit fields start at 20. The frame
  // count is 1800 / 6 = 300.
  EXPECT_EQ(le64(sink.bytes.data() + 20), sink.bytes.size() - 8);  // RIFF size
  EXPECT_EQ(le64(sink.bytes.data() + 28), audio.size());           // data size
  EXPECT_EQ(le64(sink.bytes.data() + 36), audio.size() / 6);       // sample frames
  WaveLayout l = parsed(sink.bytes);
  EXPECT_TRUE(l.rf64);
  // The format read back is the extensible form.
  EXPECT_TRUE(l.format.isExtensible());
  EXPECT_EQ(audioOf(sink.bytes, l), audio);
}

TEST(WaveRewrite, KeepsAudioAndOtherChunksAndReplacesMetadata) {
  Bytes audio = tvtest::RampAudio(4 * 50);
  // A 602-byte bext chunk of filler stands for a chunk the rewrite knows nothing about and must
  // carry over unchanged.
  Bytes bext(602, 7);
  Bytes oldInfo;
  tvtest::AddText(oldInfo, "INFO");
  Bytes file = tvtest::RiffFile({{"fmt ", tvtest::FmtBody(1, 2, 44100, 16)},
                                   {"bext", bext},
                                   {"LIST", oldInfo},
                                   {"JUNK", Bytes(28)},
                                   {"data", audio},
                                   {"cue ", Bytes(5, 1)},
                                   {"id3 ", Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}}});
  MemorySource src(file);
  WaveLayout layout = parsed(file);
  // An INFO list with a single INAM of 2 bytes, "x" and its zero.
  Bytes newInfo = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 2, 0, 0, 0, 'x', 0};
  Bytes newId3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 1, 0};
  MemorySink out;
  std::string error;
  ASSERT_TRUE(rewriteWave(src, layout, newInfo, newId3, out, error)) << error;
  WaveLayout l = parsed(out.bytes);
  std::vector<std::string> ids;
  for (const auto& c : l.chunks) ids.push_back(std::string(c.id, 4));
  // JUNK is gone, the LIST and id3 chunks keep their places, and every other chunk stays in its
  // order.
  EXPECT_EQ(ids, (std::vector<std::string>{"fmt ", "bext", "LIST", "data", "cue ", "id3 "}));
  EXPECT_EQ(audioOf(out.bytes, l), audio);
  EXPECT_EQ(l.chunks[size_t(l.id3Chunk)].size, newId3.size());
  EXPECT_EQ(le32(out.bytes.data() + 4), out.bytes.size() - 8);
}

TEST(WaveRewrite, RepairsATruncatedDataChunkAndCanBecomeRf64) {
  Bytes audio = tvtest::RampAudio(400);
  Bytes file = tvtest::SimpleWave(1, 2, 44100, 16, audio);
  // Leaves 299 of the 400 audio bytes, which the reader reports as truncated.
  file.resize(file.size() - 101);  // cut into the audio
  MemorySource src(file);
  WaveLayout layout = parsed(file);
  ASSERT_TRUE(layout.dataTruncated);
  MemorySink out;
  std::string error;
  // The last argument is set low enough that this small output is expected as RF64.
  ASSERT_TRUE(rewriteWave(src, layout, {}, {}, out, error, 200)) << error;
  WaveLayout l = parsed(out.bytes);
  EXPECT_TRUE(l.rf64);
  EXPECT_FALSE(l.dataTruncated);
  // 299 bytes cut to whole 4-byte frames gives 296, so the repaired chunk holds just those and is
  // no longer marked truncated.
  EXPECT_EQ(audioOf(out.bytes, l), Bytes(audio.begin(), audio.begin() + 296));
}
