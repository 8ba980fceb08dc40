// A command-line host for the shell tests that exchange files with the
// native flac tools:
//   flac_tool decode IN.flac OUT.raw       prints "channels rate bits", writes the audio
//   flac_tool encode IN.raw OUT.flac CHANNELS RATE BITS [OPTION...] [+NAME=VALUE...] [+NAME=@FILE...]
//   flac_tool settags FILE NAME=VALUE|NAME=@FILE...
//   flac_tool deltags FILE [NAME...]        no names: every tag
//   flac_tool tags FILE                     prints NAME=VALUE lines (pictures as NAME=<N bytes>)
//   flac_tool props FILE                    prints the property elements
//   flac_tool fuzz FILE COUNT SEED          decodes COUNT mutations of FILE
// Exit code 0 on success; the plug-ins' error lines go to standard error.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "PluginHost.h"

using namespace tvtest;
using namespace wavetest;

namespace {

struct Decoder : DecoderHost {
  Decoder() : DecoderHost(L"decoder\\FLAC.dll") {}
};

// "NAME=VALUE" or "NAME=@FILE" (the file's bytes as the element's data).
bool parseTag(const std::wstring& arg, Tag& out) {
  std::size_t eq = arg.find(L'=');
  if (eq == std::wstring::npos) return false;
  out.name = arg.substr(0, eq);
  out.value = arg.substr(eq + 1);
  if (!out.value.empty() && out.value[0] == L'@') {
    out.data = ReadFileData(out.value.substr(1));
    out.value.clear();
  }
  // "\r" in a value stands for the separator of several values.
  for (std::size_t p; (p = out.value.find(L"\\r")) != std::wstring::npos;) out.value.replace(p, 2, L"\r");
  return true;
}

// Decodes the whole file; false when Open or any block fails.
bool decodeAll(Decoder& dec, const std::wstring& in, Bytes& audio, TvStreamInfo& s) {
  ZeroMemory(&s, sizeof s);
  s.sourcePath = in.c_str();
  s.openFlags = TV_OPEN_CONVERT;
  if (!dec.open(dec.instance, &s)) return false;
  auto block = dec.decodeBlock;
  bool ok = true;
  for (;;) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    if (!block(dec.instance, &b)) {
      ok = false;
      break;
    }
    if (b.data) audio.insert(audio.end(), b.data, b.data + b.dataSize);
    if (b.lastBlock) break;
  }
  dec.close(dec.instance, nullptr);
  return ok;
}

int decode(const std::wstring& in, const std::wstring& out) {
  Decoder dec;
  TvStreamInfo s;
  Bytes audio;
  if (!decodeAll(dec, in, audio, s)) return ToolExit(dec.channels, false);
  const WAVEFORMATEX& f = s.description.format.Format;
  std::printf("%u %lu %u\n", f.nChannels, static_cast<unsigned long>(f.nSamplesPerSec), f.wBitsPerSample);
  return ToolExit(dec.channels, WriteFileBytes(out, audio));
}

int encode(const std::vector<std::wstring>& a) {
  if (a.size() < 7) return 2;
  EncoderHost enc(L"encoder\\FLAC.DLL");
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  WAVEFORMATEXTENSIBLE& x = s.description.format;
  WAVEFORMATEX& f = x.Format;
  f.nChannels = WORD(std::stoi(a[4]));
  f.nSamplesPerSec = DWORD(std::stoul(a[5]));
  f.wBitsPerSample = WORD(std::stoi(a[6]));
  f.nBlockAlign = WORD(f.nChannels * f.wBitsPerSample / 8);
  f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
  f.wFormatTag = WAVE_FORMAT_PCM;
  if (f.nChannels > 2 || f.wBitsPerSample > 16) {
    f.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    f.cbSize = 22;
    x.Samples.wValidBitsPerSample = f.wBitsPerSample;
    x.SubFormat = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};  // PCM
  }
  Bytes raw = ReadFileData(a[2]);
  s.description.lengthMs = INT64(raw.size() / f.nBlockAlign * 1000 / f.nSamplesPerSec);
  std::wstring options;
  std::vector<Tag> tags;
  for (std::size_t i = 7; i < a.size(); ++i) {
    Tag t;
    if (a[i][0] == L'+' && parseTag(a[i].substr(1), t))
      tags.push_back(t);
    else
      options += L" " + a[i];
  }
  Bytes block = tagBlock(tags);
  TvConversionInfo c;
  ZeroMemory(&c, sizeof c);
  c.sourcePath = a[2].c_str();
  c.outputPath = a[3].c_str();
  c.codecCommandLine = options.c_str();
  c.description = &s.description;
  c.tagBlock = tags.empty() ? nullptr : block.data();
  c.tagBlockSize = tags.empty() ? 0 : INT32(block.size());
  bool ok = enc.begin(enc.instance, &c) != 0;
  auto encodeBlock = enc.encode;
  const std::size_t piece = std::size_t(f.nBlockAlign) * 4410;
  for (std::size_t at = 0; ok && at < raw.size(); at += piece) {
    TvAudioBlock b;
    ZeroMemory(&b, sizeof b);
    b.data = raw.data() + at;
    b.dataSize = INT32(std::min(piece, raw.size() - at));
    b.format = s.description.format;
    ok = encodeBlock(enc.instance, &b) != 0;
  }
  INT32 writeTags = 1;
  ok = ok && enc.end(enc.instance, &c, &writeTags) != 0 && !writeTags;
  // Destroyed before the error lines are collected: its own lines count too.
  enc.destroy(enc.instance);
  enc.instance = 0;
  return ToolExit(enc.channels, ok);
}

int setTags(const std::vector<std::wstring>& a) {
  std::vector<Tag> tags;
  for (std::size_t i = 3; i < a.size(); ++i) {
    Tag t;
    if (!parseTag(a[i], t)) return 2;
    tags.push_back(t);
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

int deleteTags(const std::vector<std::wstring>& a) {
  std::wstring names;
  for (std::size_t i = 3; i < a.size(); ++i) names += a[i] + L'\0';
  names += L'\0';
  Decoder dec;
  return ToolExit(dec.channels,
                  dec.deleteATag(dec.instance, a[2].c_str(), a.size() > 3 ? names.c_str() : nullptr) != 0);
}

std::string printable(const std::wstring& v) {
  std::wstring s = v;
  for (std::size_t p; (p = s.find(L'\r')) != std::wstring::npos;) s.replace(p, 1, L"\\r");
  return Utf8(s);
}

int printTags(const std::wstring& path, bool properties) {
  Decoder dec;
  TvStreamInfo s;
  ZeroMemory(&s, sizeof s);
  s.sourcePath = path.c_str();
  s.openFlags = properties ? TV_OPEN_INSPECT : TV_OPEN_TAGS_ONLY;
  if (!dec.open(dec.instance, &s)) return ToolExit(dec.channels, false);
  const BYTE* block = properties ? s.propertyBlock : s.tagBlock;
  int size = properties ? s.propertyBlockSize : s.tagBlockSize;
  for (const auto& t : readTagBlock(block, size)) {
    if (t.data.empty())
      std::printf("%s=%s\n", Utf8(t.name).c_str(), printable(t.value).c_str());
    else
      std::printf("%s=<%u bytes>\n", Utf8(t.name).c_str(), unsigned(t.data.size()));
  }
  if (properties) std::printf("Length=%lld ms\n", static_cast<long long>(s.description.lengthMs));
  return ToolExit(dec.channels, true);
}

// A mutated file must end in its error line within a second; a decode that
// runs past this limit counts as a hang. Generous, since the machine may be
// busy: it tells a hang from a slow decode, it does not measure speed.
constexpr double kHangSeconds = 5;

// Every mutation must end in an error line or decode to the original audio
// (a flip in padding or in the vendor text changes nothing audible). The
// decodes run on a worker watched by this thread: one still running after
// kHangSeconds ends the run at once with that mutation kept in FILE.fuzz,
// rather than hanging until the test's time limit.
int fuzz(const std::wstring& path, int count, unsigned seed) {
  Bytes original = ReadFileData(path);
  Decoder dec;
  TvStreamInfo s;
  Bytes want;
  if (original.size() < 64 || !decodeAll(dec, path, want, s)) return ToolExit(dec.channels, false);
  const std::wstring work = path + L".fuzz";
  using Clock = std::chrono::steady_clock;
  std::atomic<int> current{-1};                        // the mutation being decoded
  std::atomic<Clock::rep> begun{0};                    // when its decode began
  std::atomic<bool> done{false};
  int errors = 0, clean = 0, failures = 0, slowestCase = -1;
  double slowest = 0;
  std::thread worker([&] {
    unsigned state = seed ? seed : 1;
    auto next = [&] {
      state = state * 1103515245u + 12345u;
      return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
      Bytes m = original;
      unsigned kind = next() % 4;
      if (kind == 0) {
        m.resize(next() % m.size());  // truncated
      } else {
        int flips = 1 + int(next() % 4);
        for (int k = 0; k < flips; ++k) {
          // Half the flips land in the first 2 KB, where the metadata lives.
          std::size_t at = (next() % 2) ? next() % std::min<std::size_t>(m.size(), 2048) : next() % m.size();
          m[at] ^= std::uint8_t(1u << (next() % 8));
        }
      }
      WriteFileBytes(work, m);
      const Clock::time_point start = Clock::now();
      begun = start.time_since_epoch().count();
      current = i;
      Bytes got;
      bool ok = decodeAll(dec, work, got, s);
      current = -1;
      double took = std::chrono::duration<double>(Clock::now() - start).count();
      if (took > slowest) {
        slowest = took;
        slowestCase = i;
      }
      std::wstring lines = dec.channels.errors();
      if (!ok && !lines.empty()) {
        ++errors;
      } else if (ok && lines.empty() && got == want) {
        ++clean;
      } else {
        ++failures;
        std::fprintf(stderr, "mutation %d: %s without an error line (%s)\n", i, ok ? "different audio" : "failed",
                     Utf8(lines).c_str());
      }
    }
    done = true;
  });
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int i = current;
    const Clock::time_point start{Clock::duration(begun.load())};
    if (i >= 0 && std::chrono::duration<double>(Clock::now() - start).count() > kHangSeconds && current == i) {
      std::printf("mutation %d: no end after %.0f s (kept as %s)\n", i, kHangSeconds, Utf8(work).c_str());
      std::fflush(stdout);
      std::_Exit(1);  // the worker cannot be stopped inside the plug-in
    }
  }
  worker.join();
  DeleteFileW(work.c_str());
  std::printf("%d mutations: %d error lines, %d decoded unchanged, %d wrong; slowest %.3f s (mutation %d)\n", count,
              errors, clean, failures, slowest, slowestCase);
  return failures == 0 && slowest <= kHangSeconds ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> a(argv, argv + argc);
  if (a.size() < 3) return 2;
  if (a[1] == L"decode" && a.size() == 4) return decode(a[2], a[3]);
  if (a[1] == L"encode") return encode(a);
  if (a[1] == L"settags") return setTags(a);
  if (a[1] == L"deltags") return deleteTags(a);
  if (a[1] == L"tags") return printTags(a[2], false);
  if (a[1] == L"props") return printTags(a[2], true);
  if (a[1] == L"fuzz" && a.size() == 5) return fuzz(a[2], std::stoi(a[3]), unsigned(std::stoul(a[4])));
  return 2;
}
