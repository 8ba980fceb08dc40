// A plug-in block without data pointer counts as size 0, whatever size came
// with it: no error, and each wrapper's call still succeeds.
#include "PluginTestSupport.h"
#include "clTvDSP.h"
#include "clTvDecoder.h"
#include "clTvEncoder.h"

using namespace tvtest;

namespace {

class NullBlocks : public PluginTest {};

// nulldata makes the decoder return tag, property and audio blocks with a null data pointer. The
// wrapper reports size 0 for each, Open and DecodeBlock still return 1, and the error channel
// stays empty.
TEST_F(NullBlocks, DecoderBlocksAndTagBlocks) {
  SetKnob(tvknob::kDecoder, tvknob::kMisbehave, L"nulldata");
  const std::wstring source = TempPath(L"a.tvt");
  ASSERT_TRUE(WriteFileBytes(source, "TVTEST ms=100 block_ms=50\n"));
  clTvDecoder decoder;
  ASSERT_TRUE(decoder.Load(TestPluginPath(L"decoder\\tvtest_dec.dll").c_str()));
  ASSERT_TRUE(decoder.Create(&handles_));
  TvStreamInfo stream = {};
  stream.sourcePath = source.c_str();
  stream.openFlags = TV_OPEN_CONVERT;
  ASSERT_EQ(decoder.Open(&stream), 1);
  EXPECT_EQ(stream.tagBlock, nullptr);
  EXPECT_EQ(stream.tagBlockSize, 0);
  EXPECT_EQ(stream.propertyBlock, nullptr);
  EXPECT_EQ(stream.propertyBlockSize, 0);

  TvAudioBlock block = {};
  EXPECT_EQ(decoder.DecodeBlock(&block), 1);
  EXPECT_EQ(block.data, nullptr);
  EXPECT_EQ(block.dataSize, 0);
  EXPECT_EQ(errors_.Take(), L"");
}

// Both the DSP and the encoder reply with null data. Each call must still return 1 with the size
// zeroed.
TEST_F(NullBlocks, DspAndEncoderBlocks) {
  SetKnob(tvknob::kDsp, tvknob::kMisbehave, L"nulldata");
  SetKnob(tvknob::kEncoder, tvknob::kMisbehave, L"nulldata");
  clTvDSP dsp;
  ASSERT_TRUE(dsp.Load(TestPluginPath(L"DSPs\\tvtest_dsp.dll").c_str()));
  ASSERT_TRUE(dsp.Create(&handles_));
  clTvEncoder encoder;
  ASSERT_TRUE(encoder.Load(TestPluginPath(L"encoder\\tvtest.dll").c_str()));
  ASSERT_TRUE(encoder.Create(&handles_));
  const std::wstring output = TempPath(L"out.tvo");
  TvConversionInfo conversion = {};
  conversion.sourcePath = L"-";
  conversion.outputPath = output.c_str();
  // xor=0 leaves the bytes unchanged, so whatever the encoder writes must equal the input.
  ASSERT_EQ(dsp.BeginConversion(&conversion, L"xor=0"), 1);
  ASSERT_EQ(encoder.BeginConversion(&conversion), 1);

  BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  TvAudioBlock block = {};
  block.data = data;
  block.dataSize = 8;
  EXPECT_EQ(dsp.PassAudioBlock(&block), 1);
  EXPECT_EQ(block.dataSize, 0);

  // The DSP's null reply cleared the record, so the data and size are set again before encoding.
  block.data = data;
  block.dataSize = 8;
  EXPECT_EQ(encoder.EncodeBlock(&block), 1);
  EXPECT_EQ(block.data, nullptr);
  EXPECT_EQ(block.dataSize, 0);
  ASSERT_EQ(encoder.EndConversion(&conversion, nullptr), 1);
  // The encoder wrote all eight bytes before handing back a null block, so the file holds the
  // input unchanged. "\10" is octal for 8.
  EXPECT_EQ(ReadFileBytes(output), std::string("\1\2\3\4\5\6\7\10", 8));
  EXPECT_EQ(errors_.Take(), L"");
}

}  // namespace
