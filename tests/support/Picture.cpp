/*
 * Counts pixel colours and converts pictures to and from PNG bytes with zlib. EncodePng writes one
 * unfiltered RGB scanline per row, deflates the scanlines and wraps them in IHDR, IDAT and IEND
 * chunks. DecodePng walks the chunks, joins every IDAT, inflates the result and undoes each row's
 * filter using the row above it, so the rows must be processed top-down.
 */
#include "Picture.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace tvtest {

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, as PNG stores lengths and sizes: 400 (0x190) becomes the bytes 00 00 01 90.
void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

std::uint32_t Get32(const std::string& in, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(in[at])) << 24 | std::uint32_t(static_cast<unsigned char>(in[at + 1])) << 16 |
         std::uint32_t(static_cast<unsigned char>(in[at + 2])) << 8 | std::uint32_t(static_cast<unsigned char>(in[at + 3]));
}

// A chunk is its length, its four-letter type, its data, then a CRC-32 over the type and data
// together, not the length.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, std::uint32_t(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// Paeth predictor: returns whichever of left (a), above (b) or upper-left (c) lies closest to a +
// b - c, with ties going to a, then b. For a=10, b=20, c=15, p is 15 and the distances are 5, 5
// and 0, so c wins.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

int Picture::Count(Colour colour) const {
  int n = 0;
  for (Colour c : pixels) n += c == colour ? 1 : 0;
  return n;
}

int Picture::CountNotBlack() const {
  int n = 0;
  // The mask drops the top byte, so only the three colour channels decide.
  for (Colour c : pixels) n += (c & 0xFFFFFF) != 0 ? 1 : 0;
  return n;
}

std::string EncodePng(const Picture& picture) {
  std::string raw;
  // Each row is one filter byte plus three bytes per pixel.
  raw.reserve(std::size_t(picture.height) * (1 + 3 * std::size_t(picture.width)));
  for (int y = 0; y < picture.height; ++y) {
    raw += char(0);  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const Colour c = picture.At(x, y);
      raw += char(Red(c));
      raw += char(Green(c));
      raw += char(Blue(c));
    }
  }
  // compressBound is a size deflate cannot exceed; compress2 then lowers packedSize to the real
  // length.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                uLong(raw.size()), 6) != Z_OK)
    return std::string();
  packed.resize(packedSize);

  std::string out(reinterpret_cast<const char*>(kSignature), 8);
  std::string header;
  Put32(header, std::uint32_t(picture.width));
  Put32(header, std::uint32_t(picture.height));
  header += char(8);  // bits per channel
  header += char(2);  // RGB
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", std::string());
  return out;
}

bool DecodePng(const std::string& bytes, Picture& picture) {
  picture = Picture();
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  std::string packed;
  int width = 0, height = 0;
  // Each chunk needs 12 bytes of framing; trailing bytes too short for that are ignored.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t size = Get32(bytes, at);
    // The subtraction form keeps a huge declared length from overflowing at + 12 + size.
    if (size > bytes.size() - at - 12) return false;
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, size);
    if (type == "IHDR") {
      // Accepts only 8 bits per channel, colour type 2 (RGB) and no interlace; bytes 10 and 11 are
      // not checked.
      if (size < 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return false;
      width = int(Get32(data, 0));
      height = int(Get32(data, 4));
    } else if (type == "IDAT") {
      packed += data;
    } else if (type == "IEND") {
      break;
    }
    at += 12 + size;
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  const std::size_t stride = 3 * std::size_t(width);
  // Expected inflated size: a 2x2 picture needs (6 + 1) * 2 = 14 bytes, and a stream that inflates
  // to any other size is rejected.
  uLongf rawSize = uLongf((stride + 1) * std::size_t(height));
  std::string raw(rawSize, '\0');
  if (uncompress(reinterpret_cast<Bytef*>(&raw[0]), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                 uLong(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  std::vector<unsigned char> previous(stride, 0), row(stride);
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const unsigned char* line = reinterpret_cast<const unsigned char*>(raw.data()) + std::size_t(y) * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // a is the same channel of the pixel to the left, b the byte above and c the byte
      // above-left. Outside the picture they are 0, which the zero-filled first previous row
      // provides.
      const int a = i >= 3 ? row[i - 3] : 0, b = previous[i], c = i >= 3 ? previous[i - 3] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: return false;
      }
      // The unsigned char cast wraps the sum modulo 256, as PNG filtering requires.
      row[i] = static_cast<unsigned char>(line[1 + i] + predicted);
    }
    for (int x = 0; x < width; ++x)
      picture.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    // The decoded row becomes the row above for the next line, and the old buffer is overwritten
    // on the next pass.
    previous.swap(row);
  }
  return true;
}

}  // namespace tvtest
