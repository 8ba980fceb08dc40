// The two effects driven like the engine drives live and non-live effects.
#include <gtest/gtest.h>

#include <cmath>

#include "PluginHost.h"
#include "Samples.h"

using namespace tvtest;
using namespace wavetest;

namespace {

// Effect binds every entry point as a default member initializer, and those run in declaration
// order, so lib must stay declared first and channels must come before instance, whose DSP_Create
// call takes channels.handles(). If DSP_Create is not found, instance stays 0 and the destructor
// skips DSP_Destroy.
struct Effect {
  explicit Effect(const wchar_t* file) : lib(file) {}
  Library lib;
  TvCreateFn create = lib.bind<TvCreateFn>("DSP_Create");
  TvDestroyFn destroy = lib.bind<TvDestroyFn>("DSP_Destroy");
  TvGetFn get = lib.bind<TvGetFn>("DSP_Get");
  TvDspBeginConversionFn begin = lib.bind<TvDspBeginConversionFn>("DSP_BeginConversion");
  TvDspPassAudioBlockFn pass = lib.bind<TvDspPassAudioBlockFn>("DSP_PassAudioBlock");
  TvDspPassNonLiveFn passNonLive = lib.bind<TvDspPassNonLiveFn>("DSP_PassNonLive");
  TvDspEndConversionFn end = lib.bind<TvDspEndConversionFn>("DSP_EndConversion");
  TvDspAfterConversionFn after = lib.bind<TvDspAfterConversionFn>("DSP_AfterConversion");
  Channels channels;
  TvPluginInstance instance = create ? create(channels.handles()) : 0;
  ~Effect() {
    if (instance) destroy(instance);
  }
  // The settings text travels in v.text to DSP_Get under the key "IsLive", and any nonzero return
  // counts as live.
  bool isLive(const wchar_t* settings) {
    TvSettingValue v;
    ZeroMemory(&v, sizeof v);
    v.text = settings;
    return get(instance, L"IsLive", &v) != 0;
  }
};

// 16-bit PCM takes two bytes per channel per frame, so 2 channels at 44100 give nBlockAlign 4 and
// nAvgBytesPerSec 176400.
void format16(WAVEFORMATEXTENSIBLE& f, WORD channels, DWORD rate) {
  ZeroMemory(&f, sizeof f);
  f.Format.wFormatTag = WAVE_FORMAT_PCM;
  f.Format.nChannels = channels;
  f.Format.nSamplesPerSec = rate;
  f.Format.wBitsPerSample = 16;
  f.Format.nBlockAlign = WORD(2 * channels);
  f.Format.nAvgBytesPerSec = f.Format.nBlockAlign * rate;
}

// `samples` counts 16-bit values, not frames: with two channels, 2000 values make 1000 frames and
// 4000 bytes.
Bytes sine16(std::size_t samples, double amplitude) {
  Bytes b(samples * 2);
  for (std::size_t i = 0; i < samples; ++i)
    tvw::writeSample(b.data() + 2 * i, tvw::SampleType::Int16, amplitude * std::sin(double(i) * 0.05));
  return b;
}

}  // namespace

// Both DLLs must load, export all eleven names and return a nonzero instance from DSP_Create.
TEST(DspDll, BothEffectsExportEveryEntry) {
  for (const wchar_t* file : {L"DSPs\\Gain.dll", L"DSPs\\Normalize.dll"}) {
    Effect e(file);
    ASSERT_TRUE(e.lib.loaded());
    for (const char* name : {"DSP_Create", "DSP_Destroy", "DSP_Get", "DSP_Set", "DSP_ShowConfigBit",
                             "DSP_RemoveConfigBit", "DSP_BeginConversion", "DSP_EndConversion",
                             "DSP_PassAudioBlock", "DSP_PassNonLive", "DSP_AfterConversion"})
      EXPECT_TRUE(e.lib.has(name)) << name;
    EXPECT_NE(e.instance, 0);
  }
}

TEST(DspDll, GainIsLiveAndScalesEachBlockInPlace) {
  Effect e(L"DSPs\\Gain.dll");
  EXPECT_TRUE(e.isLive(L"db=-6"));
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  // 20*log10(0.5) is about -6.0206, so the gain factor is 0.5 and every output value should be
  // half its input, within one 16-bit step (1/32768).
  ASSERT_NE(e.begin(e.instance, &c, L"db=-6.0206"), 0);
  Bytes audio = sine16(2000, 0.8);
  // The effect works on a copy, so audio keeps the unscaled values to compare against.
  Bytes block = audio;
  TvAudioBlock b;
  ZeroMemory(&b, sizeof b);
  b.data = block.data();
  b.dataSize = INT32(block.size());
  format16(b.format, 2, 44100);
  ASSERT_NE(e.pass(e.instance, &b), 0);
  // An unchanged data pointer shows that the block was scaled in its own buffer.
  EXPECT_EQ(b.data, block.data());
  for (std::size_t i = 0; i < 2000; ++i) {
    double before = tvw::readSample(audio.data() + 2 * i, tvw::SampleType::Int16);
    double after = tvw::readSample(block.data() + 2 * i, tvw::SampleType::Int16);
    ASSERT_NEAR(after, before / 2, 1.0 / 32768) << i;
  }
  EXPECT_NE(e.end(e.instance, &c), 0);
  EXPECT_NE(e.after(e.instance, &c), 0);
  EXPECT_TRUE(e.channels.errors().empty());
}

TEST(DspDll, GainRejectsBadSettingsWithAnErrorLine) {
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  for (const wchar_t* bad : {L"", L"loud", L"db=200", L"db=-6 extra=1", L"db=nan"}) {
    // Each bad string gets a fresh Effect, so the error text checked is only that one case's.
    Effect e(L"DSPs\\Gain.dll");
    EXPECT_EQ(e.begin(e.instance, &c, bad), 0);
    std::wstring errors = e.channels.errors();
    // rfind with position 0 returns 0 only when the error text starts with the prefix.
    EXPECT_EQ(errors.rfind(L"Error: Gain: ", 0), 0u) << errors.size();
    EXPECT_NE(errors.find(L"[Gain::DSP_BeginConversion]\r\n"), std::wstring::npos);
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    // No conversion began, so passing even an empty block must fail.
    EXPECT_EQ(e.pass(e.instance, &b), 0);
  }
}

TEST(DspDll, NormaliseIsNotLiveAndRewritesTheRenderFileInPlace) {
  Effect e(L"DSPs\\Normalize.dll");
  // Normalize reports not live, so the rest of the test drives it through DSP_PassNonLive on a
  // whole file.
  EXPECT_FALSE(e.isLive(L"peak=-1"));
  TempFolder scratch(L"tvw_normalise");
  std::wstring path = scratch.Path() + L"render.raw";
  // This is 900002 values, or 1800004 bytes.
  Bytes audio = sine16(3 * 300000 + 2, 0.25);  // more than one piece of work
  ASSERT_TRUE(WriteFileBytes(path, audio));
  TvStreamInfo stream;
  ZeroMemory(&stream, sizeof stream);
  format16(stream.description.format, 2, 44100);
  stream.description.sourceBytes = INT64(audio.size());
  // No code here creates an event with this name, so nothing asks the run to stop.
  ASSERT_NE(e.passNonLive(e.instance, path.c_str(), &stream.description, L"peak=-3", L"tvw_no_such_quit_event"), 0);
  Bytes after = ReadFileData(path);
  ASSERT_EQ(after.size(), audio.size());
  // After the rewrite the peak must match the -3 dBFS factor (about 0.708) within one 16-bit step,
  // and the file length must not change.
  EXPECT_NEAR(tvw::peakOf(after.data(), after.size(), tvw::SampleType::Int16), tvw::dbToFactor(-3), 1.0 / 32768);
  EXPECT_EQ(stream.description.format.Format.wBitsPerSample, 16);
  EXPECT_NE(e.channels.information().find(L"Normalize: peak"), std::wstring::npos);
  EXPECT_TRUE(e.channels.errors().empty());
}

TEST(DspDll, NormaliseStopsWhenTheQuitEventIsSet) {
  Effect e(L"DSPs\\Normalize.dll");
  TempFolder scratch(L"tvw_normquit");
  std::wstring path = scratch.Path() + L"render.raw";
  Bytes audio = sine16(20000, 0.25);
  ASSERT_TRUE(WriteFileBytes(path, audio));
  // The event is manual-reset and created already signalled, so Normalize sees the quit request at
  // once. The call still succeeds, and the file must stay byte for byte as written.
  HANDLE quit = CreateEventW(nullptr, TRUE, TRUE, L"tvw_test_quit_event");
  TvStreamInfo stream;
  ZeroMemory(&stream, sizeof stream);
  format16(stream.description.format, 2, 44100);
  EXPECT_NE(e.passNonLive(e.instance, path.c_str(), &stream.description, L"", L"tvw_test_quit_event"), 0);
  EXPECT_EQ(ReadFileData(path), audio);
  CloseHandle(quit);
}

TEST(DspDll, NormaliseRejectsBadSettingsAndMissingFiles) {
  // One instance serves all three failures, and its error text builds up across them, so each
  // check searches the whole text for its own message.
  Effect e(L"DSPs\\Normalize.dll");
  TempFolder scratch(L"tvw_normbad");
  std::wstring dir = scratch.Path();
  TvStreamInfo stream;
  ZeroMemory(&stream, sizeof stream);
  format16(stream.description.format, 2, 44100);
  std::wstring path = dir + L"render.raw";
  ASSERT_TRUE(WriteFileBytes(path, Bytes(400, 1)));
  EXPECT_EQ(e.passNonLive(e.instance, path.c_str(), &stream.description, L"peak=+3", nullptr), 0);
  EXPECT_NE(e.channels.errors().find(L"Error: Normalize: a peak level of 3 dBFS"), std::wstring::npos);
  std::wstring missing = dir + L"missing.raw";
  EXPECT_EQ(e.passNonLive(e.instance, missing.c_str(), &stream.description, L"", nullptr), 0);
  EXPECT_NE(e.channels.errors().find(L"unable to open"), std::wstring::npos);
  TvAudioBlock b;
  ZeroMemory(&b, sizeof b);
  // An effect that is not live refuses a block pass and names the whole stream in its error.
  EXPECT_EQ(e.pass(e.instance, &b), 0);
  EXPECT_NE(e.channels.errors().find(L"whole stream"), std::wstring::npos);
}
