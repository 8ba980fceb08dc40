// WAVE files built byte by byte, independently of the plug-ins' own writer,
// so readers and writers are checked against hand-made layouts. Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvtest {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  std::string id;
  Bytes body;
};

// Little-endian numbers, four-character identifiers and texts (without terminator).
void Add16(Bytes& b, std::uint16_t v);
void Add32(Bytes& b, std::uint32_t v);
void AddId(Bytes& b, const std::string& id);
void AddText(Bytes& b, const std::string& s);

// A "fmt " body: plain (16 bytes for PCM, 18 otherwise) or extensible (40).
Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
              bool extensible = false, std::uint16_t subFormat = 1);
// "RIFF" size "WAVE" and the chunks, each padded to even size.
Bytes RiffFile(const std::vector<Chunk>& chunks);
// `bytes` bytes of deterministic noise.
Bytes RampAudio(std::size_t bytes, std::uint8_t seed = 1);
// A simple file: fmt + data.
Bytes SimpleWave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& audio,
                 bool extensible = false);
// A PCM file of `ms` milliseconds of silence: 44 100 Hz, 2 channels, 16 bits.
Bytes SilentWave(int ms);

}  // namespace tvtest
