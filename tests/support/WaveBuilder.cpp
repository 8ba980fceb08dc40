/*
 * Assembles RIFF WAVE files in memory. The Add helpers append little-endian fields, FmtBody makes
 * a format chunk body, and RiffFile wraps named chunks behind the RIFF header. SimpleWave and
 * SilentWave combine these with audio bytes from the caller or with zeros.
 */
#include "WaveBuilder.h"

namespace tvtest {

void Add16(Bytes& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}

void Add32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

void AddId(Bytes& b, const std::string& id) {
  // Shorter ids are padded with spaces and longer ones are cut to four characters, so "fmt"
  // becomes "fmt ".
  for (std::size_t i = 0; i < 4; ++i) b.push_back(std::uint8_t(i < id.size() ? id[i] : ' '));
}

void AddText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, bool extensible,
              std::uint16_t subFormat) {
  Bytes b;
  // Bytes per frame round each sample up to whole bytes: stereo 24-bit gives 6. The byte rate is
  // that times rate, so 44100 Hz stereo 16-bit gives 4 * 44100 = 176400.
  const std::uint16_t align = std::uint16_t(channels * ((bits + 7) / 8));
  // An extensible body stores 0xFFFE as its tag and carries the real format in subFormat.
  Add16(b, extensible ? 0xFFFE : tag);
  Add16(b, channels);
  Add32(b, rate);
  Add32(b, align * rate);
  Add16(b, align);
  Add16(b, bits);
  if (extensible) {
    // The extension takes 22 more bytes. The channel mask is 3 for two channels and 0 for any
    // other count.
    Add16(b, 22);
    Add16(b, bits);
    Add32(b, channels == 2 ? 3 : 0);
    Add16(b, subFormat);
    const std::uint8_t tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + sizeof tail);
  } else if (tag != 1) {
    Add16(b, 0);
  }
  return b;
}

Bytes RiffFile(const std::vector<Chunk>& chunks) {
  Bytes body;
  AddId(body, "WAVE");
  for (const Chunk& c : chunks) {
    AddId(body, c.id);
    Add32(body, std::uint32_t(c.body.size()));
    body.insert(body.end(), c.body.begin(), c.body.end());
    // The pad byte of an odd chunk is not in the chunk's own size field, but it is counted in the
    // RIFF size.
    if (c.body.size() & 1) body.push_back(0);
  }
  Bytes file;
  AddId(file, "RIFF");
  // The RIFF size covers everything after this field: "WAVE" plus every chunk header, body and
  // pad.
  Add32(file, std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes RampAudio(std::size_t bytes, std::uint8_t seed) {
  Bytes b(bytes);
  // The sequence depends only on the seed, so the same seed and length always give the same bytes.
  std::uint32_t x = seed * 2654435761u;
  for (std::uint8_t& v : b) {
    x = x * 1103515245u + 12345u;
    v = std::uint8_t(x >> 16);
  }
  return b;
}

Bytes SimpleWave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& audio,
                 bool extensible) {
  // The tag doubles as the extensible subFormat.
  return RiffFile({{"fmt ", FmtBody(tag, channels, rate, bits, extensible, tag)}, {"data", audio}});
}

Bytes SilentWave(int ms) {
  // Frames are truncated and then multiplied by 4 bytes per frame: 10 ms gives 441 frames, which
  // is 1764 bytes, and 1 ms gives 44 frames, which is 176 bytes.
  const std::size_t dataBytes = std::size_t(44100ull * std::uint64_t(ms) / 1000) * 4;  // whole frames
  return SimpleWave(1, 2, 44100, 16, Bytes(dataBytes, 0));
}

}  // namespace tvtest
