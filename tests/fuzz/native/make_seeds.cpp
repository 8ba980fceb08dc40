// Writes seed inputs the suite's own writers make (tag blocks, answers,
// requests, list files, ID3v2 and INFO bodies, wave format records) into
// corpus/<target>/. Run by tools/fuzz.sh --seeds; the results are kept in
// the source tree beside the files other programs wrote.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Id3Tag.h"
#include "InfoChunk.h"
#include "TvAudioInfoAnswer.h"
#include "TvInfoRequest.h"
#include "TvListFile.h"
#include "TvTagBlock.h"
#include "TvWaveFormatRecord.h"

namespace {

// Holds the corpus folder from argv[1]; main sets it before any call to Write, and every seed path
// starts with it.
std::string g_root;

template <typename Container>
void Write(const std::string& target, const std::string& name, const Container& bytes) {
  // The path is root/target/name; the corpus/<target> folder must already exist, because
  // std::ofstream creates no directories.
  std::ofstream out(g_root + "/" + target + "/" + name, std::ios::binary);
  // The byte count is size(), so each element of the container must be one byte; the std::string
  // and the std::uint8_t vectors passed here both are.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The list mixes cases for the reader: a non-ASCII value, a CR inside a value, an empty value, a
// data-only picture element that starts like a PNG header, and an underscore name. The tag_block
// seeds and one tag_rows seed both use it.
std::vector<clTagElement> SampleTags() {
  std::vector<clTagElement> tags = {{L"Title", L"Song \u266b", {}},
                                    {L"Artist", L"Alpha\rBeta", {}},
                                    {L"Comment", L"", {}},
                                    {L"_albumart_1_Front Album Cover", L"", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}},
                                    {L"_cdtoc", L"1+96+2000", {}}};
  return tags;
}

// Writes little-endian, so 0x00020001 becomes the bytes 01 00 02 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// The size field counts the body without the pad byte; an odd body gets one zero byte after it, so
// a 3-byte body takes 4 + 4 + 3 + 1 = 12 bytes.
void PutChunk(std::vector<std::uint8_t>& b, const char* id, const std::vector<std::uint8_t>& body) {
  b.insert(b.end(), id, id + 4);
  Put32(b, std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

// A small WAVE file with the plug-in's own INFO and ID3v2 chunks; RF64 with
// its ds64 chunk when asked.
std::vector<std::uint8_t> TaggedWave(bool rf64, const std::vector<std::uint8_t>& info,
                                     const std::vector<std::uint8_t>& id3) {
  std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
  if (rf64) {
    std::vector<std::uint8_t> ds64;
    // Each 64-bit value goes in as a low and then a high 32-bit half. The values are the RIFF
    // size, the data size (32) and the sample count (8). The first is a 0 that is overwritten once
    // the file length is known.
    for (std::uint64_t v : {std::uint64_t(0), std::uint64_t(32), std::uint64_t(8)}) {
      Put32(ds64, std::uint32_t(v));
      Put32(ds64, std::uint32_t(v >> 32));
    }
    Put32(ds64, 0);
    PutChunk(body, "ds64", ds64);
  }
  std::vector<std::uint8_t> fmt;
  // The two halves of 0x00020001 are format tag 1 and 2 channels. Then come 44100 Hz and 176400
  // bytes a second (44100 × 4). The halves of 0x00100004 are block align 4 and 16 bits.
  for (std::uint32_t v : {0x00020001u, 44100u, 176400u, 0x00100004u}) Put32(fmt, v);
  PutChunk(body, "fmt ", fmt);
  // 32 bytes are 8 frames of 4 bytes, which matches the sample count in ds64; i * 37 wraps modulo
  // 256.
  std::vector<std::uint8_t> data(32);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 37);
  if (rf64) {
    // In RF64 the data size field is 0xFFFFFFFF and the real size sits in ds64; 32 bytes need no
    // pad.
    body.insert(body.end(), {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF});
    body.insert(body.end(), data.begin(), data.end());
  } else {
    PutChunk(body, "data", data);
  }
  PutChunk(body, "LIST", info);
  PutChunk(body, "id3 ", id3);
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  if (rf64) file = {'R', 'F', '6', '4'};
  // The RIFF size counts everything after the size field, from "WAVE" on.
  Put32(file, rf64 ? 0xFFFFFFFFu : std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  if (rf64) {
    const std::uint64_t riffSize = file.size() - 8;
    // Offset 20 is "RF64", the size, "WAVE", "ds64" and its size (5 × 4 bytes), so this patches
    // the first ds64 field with the file length minus 8.
    for (int i = 0; i < 8; ++i) file[20 + i] = std::uint8_t(riffSize >> (8 * i));
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_seeds CORPUS_FOLDER\n");
    return 2;
  }
  g_root = argv[1];

  const std::vector<clTagElement> tags = SampleTags();
  const std::vector<std::uint8_t> block = tv::WriteTagBlock(tags);
  Write("tag_block", "suite-tags.bin", block);
  Write("tag_block", "suite-empty.bin", tv::WriteTagBlock({}));
  Write("tag_block", "suite-one.bin", tv::WriteTagBlock({{L"Year", L"1999", {}}}));

  // Only the first 18 bytes are written, the plain record with no extra bytes.
  TvWaveFormatRecord pcm = {1, 2, 44100, 176400, 4, 16, 0};
  Write("wave_format", "pcm16.bin", std::vector<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&pcm),
                                                              reinterpret_cast<std::uint8_t*>(&pcm) + 18));
  // Block align 18 is 6 channels × 3 bytes, and the byte rate is 48000 × 18. The 22 extra bytes
  // after the 18-byte base make the 40 written below.
  TvWaveFormatExtensibleRecord ext = {{0xFFFE, 6, 48000, 48000 * 18, 18, 24, 22}, 24, 0x3F,
                                      {3, 0, 0x10, {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}}};
  Write("wave_format", "extensible-float.bin",
        std::vector<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&ext), reinterpret_cast<std::uint8_t*>(&ext) + 40));

  tvw::TagList id3Tags = {{u"Title", u"Caf\u00e9", {}},       {u"Artist", u"Alpha\rBeta", {}},
                          {u"Genre", u"Jazz", {}},            {u"Comment", u"one\rtwo", {}},
                          {u"My Field", u"value", {}},        {u"_albumart_1_Front Album Cover", u"", {0xFF, 0xD8, 0xFF, 0xE0}},
                          {u"_riff_blob", u"", {1, 2, 3}}};
  Write("wave_id3", "suite-v24.bin", tvw::buildId3(id3Tags, {}));
  const tvw::Bytes info =
      tvw::buildInfoList({{"INAM", u"Title"}, {"IART", u"Alpha; Beta"}, {"ISFT", u"Recorder 1.0"}});
  Write("wave_info", "suite-info.bin", info);
  // The ID3 chunk for the wave seeds is this shorter list, not id3Tags, paired with the INFO list
  // above.
  const tvw::Bytes id3 = tvw::buildId3({{u"Title", u"Title", {}}, {u"Artist", u"Alpha\rBeta", {}}}, {});
  Write("wave_riff", "suite-tagged.wav", TaggedWave(false, info, id3));
  Write("wave_riff", "suite-tagged-rf64.wav", TaggedWave(true, info, id3));

  tv::AudioInfoAnswer answer;
  answer.tagBlock = block;
  answer.propertyBlock = tv::WriteTagBlock({{L"Audio Quality", L"Lossless", {}}, {L"Encoder", L"sox", {}}});
  for (std::size_t i = 0; i < tv::kAudioInfoRecordBytes; ++i) answer.audio[i] = std::uint8_t(i * 7);
  Write("audio_info_answer", "suite-answer.bin", tv::WriteAudioInfoAnswer(answer));
  Write("audio_info_answer", "suite-popup.bin", tv::PopupAnswerUtf16(L"Title: Song\r\nLength: 0:10"));

  Write("extension_list", "suite-list.bin", tv::WriteExtensionList({L"wav", L"rf64", L"", L"flac"}));
  Write("extension_list", "suite-empty.bin", tv::WriteExtensionList({}));

  Write("request_file", "path.bin", tv::PathRequestBytes(L"C:\\Music\\Song.wav"));
  Write("request_file", "tempf.bin", tv::TempFRequestBytes("C:\\Temp\\tvA1B2.tmp"));
  tv::DelTagRequest del;
  del.path = L"C:\\Music\\Song.wav";
  del.names = {L"Title", L"", L"Artist"};
  Write("request_file", "deltag.bin", tv::DelTagRequestBytes(del));
  // The same request is reused, so the path stays; the names are cleared and all is set for the
  // "delete everything" form.
  del.names.clear();
  del.all = true;
  Write("request_file", "deltag-all.bin", tv::DelTagRequestBytes(del));
  tv::SetTagsRequest set;
  set.tagBlock = block;
  set.path = L"C:\\Music\\Song.wav";
  Write("request_file", "settags.bin", tv::SetTagsRequestBytes(set));

  Write("list_file", "suite-list.bin", tv::ListFileBytes({L"C:\\Music\\a.wav", L"D:\\b c\\d.flac", L"\\\\server\\share\\e.wav"}));

  // The tag editor: a file's tags, then "\n--\n" and a text the user types.
  const std::vector<clTagElement> edited = {{L"Artist", L"Alpha\rBeta", {}},
                                            {L"Title", L"Song \u266b", {}},
                                            {L"Rating", L"7", {}},
                                            {L"Mood", L"calm", {}},
                                            {L"_albumart_1_Front Album Cover", L"", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}},
                                            {L"_albumart_2_Artist", L"", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}}};
  // Each seed has the layout the tag_rows target reads. A tag block comes first, then "\n--\n",
  // then UTF-16LE text. The split happens at the first "\n--\n", so a block that held those bytes
  // would be cut early.
  const struct {
    const char* name;
    std::vector<clTagElement> tags;
    std::wstring text;
  } rowSeeds[] = {{"suite-rows.bin", edited, L"One; Two; Three"},
                  {"suite-rating.bin", {{L"Rating", L"10", {}}}, L"4.75"},
                  {"suite-genres.bin", {{L"Genre", L"Rock", {}}}, L"Blues\r\nClassic Rock\r\nCountry\r\n"},
                  {"suite-art-name.bin", SampleTags(), L"Art 12"},
                  {"suite-empty.bin", {}, L""}};
  for (const auto& seed : rowSeeds) {
    std::vector<std::uint8_t> bytes = tv::WriteTagBlock(seed.tags);
    for (char c : std::string("\n--\n")) bytes.push_back(std::uint8_t(c));
    // Each unit goes low byte first, so '4' becomes 34 00; only the low 16 bits are kept, which is
    // enough for these texts.
    for (wchar_t c : seed.text) {
      bytes.push_back(std::uint8_t(c & 0xFF));
      bytes.push_back(std::uint8_t((c >> 8) & 0xFF));
    }
    Write("tag_rows", seed.name, bytes);
  }
  return 0;
}
