// Frames with several values, as common tag editors write them: one element
// per frame whose value holds the values separated by CR, through the
// format code, the decoder DLL and a real conversion by Rendermill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Id3Tag.h"
#include "InfoChunk.h"
#include "ChildProcess.h"
#include "PluginHost.h"
#include "TagPrinting.h"

using namespace tvtest;
using namespace wavetest;

namespace {

// A value list in one of the four ID3v2 text encodings, each value ended by
// the encoding's zero (the last one only when `lastTerminated`).
Bytes encodeValues(int enc, const std::vector<std::u16string>& values, bool lastTerminated) {
  Bytes b;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::u16string& v = values[i];
    const bool terminate = i + 1 < values.size() || lastTerminated;
    if (enc == 0) {
      for (char16_t c : v) b.push_back(std::uint8_t(c));
      if (terminate) b.push_back(0);
    } else if (enc == 1 || enc == 2) {
      if (enc == 1) b.insert(b.end(), {0xFF, 0xFE});  // each value has its own mark
      for (char16_t c : v) {
        if (enc == 1) Add16(b, c);
        else b.insert(b.end(), {std::uint8_t(c >> 8), std::uint8_t(c)});
      }
      if (terminate) b.insert(b.end(), {0, 0});
    } else {
      for (char16_t c : v) {  // the texts here stay below U+0800
        if (c < 0x80) {
          b.push_back(std::uint8_t(c));
        } else {
          b.push_back(std::uint8_t(0xC0 | (c >> 6)));
          b.push_back(std::uint8_t(0x80 | (c & 0x3F)));
        }
      }
      if (terminate) b.push_back(0);
    }
  }
  return b;
}

void synchsafe(Bytes& b, std::size_t n) {
  for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t((n >> (7 * i)) & 0x7F));
}

void frame24(Bytes& tag, const char* id, const Bytes& payload) {
  AddId(tag, id);
  synchsafe(tag, payload.size());
  tag.push_back(0);
  tag.push_back(0);
  tag.insert(tag.end(), payload.begin(), payload.end());
}

Bytes id3Tag(int version, const Bytes& frames) {
  Bytes b = {'I', 'D', '3', std::uint8_t(version), 0, 0};
  synchsafe(b, frames.size());
  b.insert(b.end(), frames.begin(), frames.end());
  return b;
}

const std::vector<std::u16string> kArtists = {u"Alpha", u"Beta", u"G\u00e4mma"};
const std::vector<std::u16string> kStyles = {u"calm", u"warm"};

// TPE1 with three values, a TXXX with a description and two values, TCON
// with two values, in one encoding.
Bytes multiValueTag(int enc) {
  Bytes frames;
  Bytes p = {std::uint8_t(enc)};
  Bytes v = encodeValues(enc, kArtists, enc == 2);
  p.insert(p.end(), v.begin(), v.end());
  frame24(frames, "TPE1", p);
  p = {std::uint8_t(enc)};
  v = encodeValues(enc, {u"STYLE", kStyles[0], kStyles[1]}, false);
  p.insert(p.end(), v.begin(), v.end());
  frame24(frames, "TXXX", p);
  p = {std::uint8_t(enc)};
  v = encodeValues(enc, {u"Rock", u"8"}, true);  // a genre number reads as its name
  p.insert(p.end(), v.begin(), v.end());
  frame24(frames, "TCON", p);
  p = {std::uint8_t(enc)};
  v = encodeValues(enc, {u"One Title"}, false);
  p.insert(p.end(), v.begin(), v.end());
  frame24(frames, "TIT2", p);
  return id3Tag(4, frames);
}

const tvw::TagList kWant = {{u"Artist", u"Alpha\rBeta\rG\u00e4mma", {}},
                            {u"STYLE", u"calm\rwarm", {}},
                            {u"Genre", u"Rock\rJazz", {}},
                            {u"Title", u"One Title", {}}};

const char* const kEncodings[] = {"ISO-8859-1", "UTF-16 with BOM", "UTF-16BE", "UTF-8"};

// The payload of the first frame `id` in a file's bytes (empty when none).
Bytes framePayload(const Bytes& file, const char* id) {
  const std::string s(file.begin(), file.end());
  std::size_t at = s.find(std::string("ID3\x04", 4));
  if (at == std::string::npos) return {};
  at = s.find(id, at + 10);
  if (at == std::string::npos || at + 10 > file.size()) return {};
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i) n = (n << 7) | (file[at + 4 + std::size_t(i)] & 0x7F);
  if (at + 10 + n > file.size()) return {};
  return Bytes(file.begin() + std::ptrdiff_t(at + 10), file.begin() + std::ptrdiff_t(at + 10 + n));
}

Bytes utf8Values(const std::vector<std::u16string>& values) { return encodeValues(3, values, false); }

}  // namespace

TEST(MultiValue, EachEncodingGivesOneElementPerFrame) {
  for (int enc = 0; enc < 4; ++enc) {
    Bytes tag = multiValueTag(enc);
    EXPECT_EQ(tvw::parseId3(tag.data(), tag.size()).tags, kWant) << kEncodings[enc];
  }
}

TEST(MultiValue, WritingSplitsTheValuesBackIntoTheFrame) {
  Bytes id3 = tvw::buildId3(kWant, {});
  Bytes want = {3};
  Bytes v = utf8Values(kArtists);
  want.insert(want.end(), v.begin(), v.end());
  EXPECT_EQ(framePayload(id3, "TPE1"), want);
  want = {3};
  v = utf8Values({u"STYLE", kStyles[0], kStyles[1]});
  want.insert(want.end(), v.begin(), v.end());
  EXPECT_EQ(framePayload(id3, "TXXX"), want);
  EXPECT_EQ(tvw::parseId3(id3.data(), id3.size()).tags, kWant);
  // Elements of one name given separately end in the same frame, read back as one.
  tvw::TagList separate = {{u"Artist", u"A", {}}, {u"Artist", u"B\rC", {}}};
  id3 = tvw::buildId3(separate, {});
  EXPECT_EQ(tvw::parseId3(id3.data(), id3.size()).tags, (tvw::TagList{{u"Artist", u"A\rB\rC", {}}}));
  // A comment is running text: its line ends stay inside the one value.
  id3 = tvw::buildId3({{u"Comment", u"line one\rline two", {}}}, {});
  EXPECT_EQ(tvw::parseId3(id3.data(), id3.size()).tags, (tvw::TagList{{u"Comment", u"line one\rline two", {}}}));
}

TEST(MultiValue, TheInfoCopyListsTheValuesInOneText) {
  std::vector<tvw::InfoItem> items =
      tvw::infoItemsForTags({{u"Artist", u"Alpha\rBeta", {}}, {u"Comment", u"line one\rline two", {}}}, {});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, u"Alpha; Beta");
  EXPECT_EQ(items[1].text, u"line one\rline two");
}

TEST(MultiValue, Version23KeepsSlashesAndReadsZeroSeparatedValues) {
  // Version 2.3 has no multi-value form of its own; slashes are part of names
  // ("AC/DC") and are never split. Zero-separated values some writers put
  // there anyway are kept rather than dropped.
  Bytes frames;
  Bytes p = {0};
  Bytes v = encodeValues(0, {u"AC/DC"}, false);
  p.insert(p.end(), v.begin(), v.end());
  AddId(frames, "TPE1");
  for (int i = 3; i >= 0; --i) frames.push_back(std::uint8_t(p.size() >> (8 * i)));
  frames.insert(frames.end(), {0, 0});
  frames.insert(frames.end(), p.begin(), p.end());
  p = {1};
  v = encodeValues(1, {u"Someone", u"Another"}, true);
  p.insert(p.end(), v.begin(), v.end());
  AddId(frames, "TCOM");
  for (int i = 3; i >= 0; --i) frames.push_back(std::uint8_t(p.size() >> (8 * i)));
  frames.insert(frames.end(), {0, 0});
  frames.insert(frames.end(), p.begin(), p.end());
  Bytes tag = {'I', 'D', '3', 3, 0, 0};
  synchsafe(tag, frames.size());
  tag.insert(tag.end(), frames.begin(), frames.end());
  EXPECT_EQ(tvw::parseId3(tag.data(), tag.size()).tags,
            (tvw::TagList{{u"Artist", u"AC/DC", {}}, {u"Composer", u"Someone\rAnother", {}}}));
}

namespace {

struct Decoder : DecoderHost {
  Decoder() : DecoderHost(L"decoder\\WAVE.dll") {}
};

std::vector<Tag> decoderTags(const std::wstring& path) {
  Decoder d;
  EXPECT_NE(d.instance, 0);
  if (!d.instance) return {};
  TvStreamInfo info;
  ZeroMemory(&info, sizeof info);
  info.sourcePath = path.c_str();
  info.openFlags = TV_OPEN_TAGS_ONLY;
  EXPECT_NE(d.open(d.instance, &info), 0) << path.size();
  std::vector<Tag> tags = readTagBlock(info.tagBlock, info.tagBlockSize);
  TvConversionInfo conv;
  ZeroMemory(&conv, sizeof conv);
  d.close(d.instance, &conv);
  return tags;
}

const std::vector<Tag> kWantBlock = {{L"Artist", L"Alpha\rBeta\rG\u00e4mma", {}},
                                     {L"STYLE", L"calm\rwarm", {}},
                                     {L"Genre", L"Rock\rJazz", {}},
                                     {L"Title", L"One Title", {}}};

// Runs Rendermill from the installation folder; its exit code, or -1.
int runRendermill(const std::wstring& arguments) {
  ChildOptions options;
  options.program = BinPath(L"Rendermill.exe");
  options.arguments = arguments;
  options.workingFolder = BinFolder();
  options.capture = false;
  const ChildResult run = RunChild(options);
  return run.finished ? int(run.exitCode) : -1;
}

}  // namespace

TEST(MultiValue, DecoderAndConversionKeepEveryValue) {
  TempFolder scratch(L"tvw_multivalue");
  const std::wstring dir = scratch.Path();
  for (int enc = 0; enc < 4; ++enc) {
    SCOPED_TRACE(kEncodings[enc]);
    const std::wstring source = dir + L"source" + std::to_wstring(enc) + L".wav";
    const std::wstring destination = dir + L"converted" + std::to_wstring(enc) + L".wav";
    ASSERT_TRUE(WriteFileBytes(source, RiffFile({{"fmt ", FmtBody(1, 2, 44100, 16)},
                                            {"data", RampAudio(4 * 4410, 5)},
                                            {"id3 ", multiValueTag(enc)}})));
    EXPECT_EQ(decoderTags(source), kWantBlock);

    DeleteFileW(destination.c_str());
    EXPECT_EQ(runRendermill(L"-silent -infile=\"" + source + L"\" -outfile=\"" + destination +
                            L"\" -convert_to=\"WAVE\""),
              0);
    ASSERT_TRUE(FileExists(destination));
    EXPECT_EQ(decoderTags(destination), kWantBlock);
    // The destination's frames hold the values as separate frame values.
    const Bytes written = ReadFileData(destination);
    Bytes want = {3};
    Bytes v = utf8Values(kArtists);
    want.insert(want.end(), v.begin(), v.end());
    EXPECT_EQ(framePayload(written, "TPE1"), want);
    want = {3};
    v = utf8Values({u"STYLE", kStyles[0], kStyles[1]});
    want.insert(want.end(), v.begin(), v.end());
    EXPECT_EQ(framePayload(written, "TXXX"), want);
  }
}
