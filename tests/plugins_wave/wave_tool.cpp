// A command-line host for the shell tests that exchange files with sox:
//   wave_tool decode IN.wav OUT.raw        prints "channels rate bits tag", writes the audio
//   wave_tool encode IN.raw OUT.wav CHANNELS RATE BITS TAG [OPTION...]
//   wave_tool settags FILE NAME=VALUE...
//   wave_tool tags FILE                    prints NAME=VALUE lines
// Exit code 0 on success; the plug-ins' error lines go to standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "PluginHost.h"

using namespace tvtest;
using namespace wavetest;

namespace {

// Every command that needs the decoder builds one of these, so decode, settags and tags all load
// the same plug-in library.
struct Decoder : DecoderHost {
  Decoder() : DecoderHost(L"decoder\\WAVE.dll") {}
};

// Opens IN for conversion, then pulls blocks until one is flagged last, joining their bytes. The
// format line comes from the description that the open filled in, and the audio file is written
// after that line is printed.
int decode(const std::wstring& in, const std::wstring& out) {
  Decoder dec;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = in.c_str();
  s.openFlags = TV_OPEN_CONVERT;
  if (!dec.open(dec.instance, &s)) return ToolExit(dec.channels, false);
  Bytes audio;
  auto block = dec.decodeBlock;
  for (;;) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    if (!block(dec.instance, &b)) return ToolExit(dec.channels, false);
    // A block may carry no bytes. Its data is appended before the last-block test so that the
    // final block's audio is kept.
    if (b.data) audio.insert(audio.end(), b.data, b.data + b.dataSize);
    if (b.lastBlock) break;
  }
  const WAVEFORMATEX& f = s.description.format.Format;
  WORD tag = f.wFormatTag;
  // For an extensible format the printed tag is the low word of the sub-format GUID's first field,
  // so extensible PCM prints 1, just as plain PCM does.
  if (tag == WAVE_FORMAT_EXTENSIBLE) tag = WORD(s.description.format.SubFormat.Data1);
  std::printf("%u %lu %u %u\n", f.nChannels, static_cast<unsigned long>(f.nSamplesPerSec), f.wBitsPerSample, tag);
  return ToolExit(dec.channels, WriteFileBytes(out, audio));
}

// a[2] is the raw input, a[3] the output, and a[4] to a[7] are channels, rate, bits and tag;
// anything after that goes to the encoder as options. Fewer than eight arguments gives the usage
// code 2.
int encode(const std::vector<std::wstring>& a) {
  if (a.size() < 8) return 2;
  EncoderHost enc(L"encoder\\WAVE.DLL");
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  WAVEFORMATEX& f = s.description.format.Format;
  f.nChannels = WORD(std::stoi(a[4]));
  f.nSamplesPerSec = DWORD(std::stoul(a[5]));
  f.wBitsPerSample = WORD(std::stoi(a[6]));
  f.wFormatTag = WORD(std::stoi(a[7]));
  // For example, 2 channels of 16 bits give a 4-byte block and, at 44100 Hz, 176400 bytes per
  // second.
  f.nBlockAlign = WORD(f.nChannels * f.wBitsPerSample / 8);
  f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
  std::wstring options;
  // Each option gets a leading space, so the options -a and -b become " -a -b".
  for (std::size_t i = 8; i < a.size(); ++i) options += L" " + a[i];
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  c.sourcePath = a[2].c_str();
  c.outputPath = a[3].c_str();
  c.codecCommandLine = options.c_str();
  c.description = &s.description;
  bool ok = enc.begin(enc.instance, &c) != 0;
  Bytes raw = ReadFileData(a[2]);
  auto encodeBlock = enc.encode;
  // Pieces of 4410 frames: with 4-byte frames a piece is 17640 bytes, and a 20000-byte input is
  // sent as 17640 bytes and then 2360.
  const std::size_t piece = std::size_t(f.nBlockAlign) * 4410;
  for (std::size_t at = 0; ok && at < raw.size(); at += piece) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    b.data = raw.data() + at;
    b.dataSize = INT32(std::min(piece, raw.size() - at));
    b.format = s.description.format;
    ok = encodeBlock(enc.instance, &b) != 0;
  }
  INT32 writeTags = 0;
  // Success needs begin, every block, end, and a non-zero writeTags from end. An earlier failure
  // skips the rest through ok, but destroy below still runs.
  ok = ok && enc.end(enc.instance, &c, &writeTags) != 0 && writeTags;
  // Destroyed before the error lines are collected: its own lines count too.
  enc.destroy(enc.instance);
  enc.instance = 0;
  return ToolExit(enc.channels, ok);
}

int setTags(const std::vector<std::wstring>& a) {
  std::vector<Tag> tags;
  for (std::size_t i = 3; i < a.size(); ++i) {
    std::size_t eq = a[i].find(L'=');
    if (eq == std::wstring::npos) return 2;
    // The split is at the first '=', so A=b=c gives the name A and the value b=c. The empty data
    // part makes a text tag, which tags prints as its value.
    tags.push_back({a[i].substr(0, eq), a[i].substr(eq + 1), {}});
  }
  Decoder dec;
  Bytes block = tagBlock(tags);
  TvSettingValue v;
  ZeroMemory(&v, sizeof v);
  v.number = INT32(block.size());
  v.text = a[2].c_str();
  v.data = block.data();
  return ToolExit(dec.channels, dec.set(dec.instance, L"IDTags", &v) != 0);
}

int printTags(const std::wstring& path) {
  Decoder dec;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = TV_OPEN_TAGS_ONLY;
  if (!dec.open(dec.instance, &s)) return ToolExit(dec.channels, false);
  for (const auto& t : readTagBlock(s.tagBlock, s.tagBlockSize))
    std::printf("%s=%s\n", Utf8(t.name).c_str(), t.data.empty() ? Utf8(t.value).c_str() : "<binary>");
  return ToolExit(dec.channels, true);
}

}  // namespace

// decode needs exactly its two paths; the other commands check their own arguments. An unknown
// command gives 2.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> a(argv, argv + argc);
  if (a.size() < 3) return 2;
  if (a[1] == L"decode" && a.size() == 4) return decode(a[2], a[3]);
  if (a[1] == L"encode") return encode(a);
  if (a[1] == L"settags") return setTags(a);
  if (a[1] == L"tags") return printTags(a[2]);
  return 2;
}
