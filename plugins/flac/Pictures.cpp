/*
 * Reads the size and colour depth of embedded PNG, JPEG, GIF and BMP images straight from their
 * headers, and converts between album art tag elements and the fields of a FLAC PICTURE block.
 * measureImage picks the reader by the MIME type sniffed from the bytes. pictureForElement fills a
 * Picture from an element, and elementForPicture builds the element back, so the kind part of the
 * name survives a round trip.
 */
#include "Pictures.h"

#include <cstring>

#include "PictureKinds.h"
#include "TextCodec.h"
#include "WaveBytes.h"

namespace tvf {

namespace {
std::uint16_t be16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// IHDR follows the 8-byte signature and an 8-byte chunk header. Bits per pixel is the bit depth
// times the channels of the colour type, e.g. 8-bit colour type 6 (RGBA) gives 8 × 4 = 32; grey
// and palette images count one channel.
void measurePng(const std::uint8_t* d, std::size_t n, Picture& out) {
  if (n < 29 || std::memcmp(d + 12, "IHDR", 4) != 0) return;
  out.width = tvw::be32(d + 16);
  out.height = tvw::be32(d + 20);
  unsigned bits = d[24], colourType = d[25];
  unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  out.depth = bits * channels;
}

// Walks the marker segments after the 2-byte start marker until a frame header. 0xC4, 0xC8 and
// 0xCC share the range but are not frames. A frame segment holds precision at +4, height at +5,
// width at +7 and components at +9, so 8-bit with 3 components gives depth 24.
void measureJpeg(const std::uint8_t* d, std::size_t n, Picture& out) {
  std::size_t at = 2;
  while (at + 4 <= n) {
    if (d[at] != 0xFF) return;
    std::uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    std::size_t len = be16(d + at + 2);
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 10 > n) return;
      out.height = be16(d + at + 5);
      out.width = be16(d + at + 7);
      out.depth = std::uint32_t(d[at + 4]) * d[at + 9];
      return;
    }
    // A length below 2 would not move past the marker, so the walk stops.
    if (len < 2) return;
    at += 2 + len;
  }
}
}  // namespace

void measureImage(const std::uint8_t* d, std::size_t n, Picture& out) {
  out.width = out.height = out.depth = out.colors = 0;
  if (!d) return;
  std::string mime = tvw::imageMimeType(d, n);
  if (mime == "image/png") {
    measurePng(d, n, out);
  } else if (mime == "image/jpeg") {
    measureJpeg(d, n, out);
  } else if (mime == "image/gif" && n >= 13) {
    out.width = tvw::le16(d + 6);
    out.height = tvw::le16(d + 8);
    out.depth = 8;
    // The global colour table flag; a size field n means 2^(n+1) colours, e.g. 7 gives 256.
    if (d[10] & 0x80) out.colors = 1u << ((d[10] & 7) + 1);
  } else if (mime == "image/bmp" && n >= 30) {
    out.width = tvw::le32(d + 18);
    std::int32_t h = std::int32_t(tvw::le32(d + 22));
    // A negative height marks a top-down bitmap; negating in 64 bits keeps INT32_MIN in range.
    out.height = std::uint32_t(h < 0 ? -std::int64_t(h) : h);
    out.depth = tvw::le16(d + 28);
  }
}

Picture pictureForElement(const tvw::TagElement& e) {
  Picture p;
  std::u16string key = tvw::tagKey(e.name);
  std::u16string kind;
  // Only a name longer than the key plus '_' carries a kind.
  if (e.name.size() > key.size() + 1 && e.name[key.size()] == u'_') kind = e.name.substr(key.size() + 1);
  int type = tvw::pictureTypeForKind(kind);
  p.type = type < 0 ? 0 : std::uint32_t(type);
  // A kind the types do not know travels as the description.
  p.description = type < 0 ? kind : std::u16string();
  p.mime = tvw::imageMimeType(e.data.data(), e.data.size());
  measureImage(e.data.data(), e.data.size(), p);
  p.data = e.data;
  return p;
}

tvw::TagElement elementForPicture(const Picture& p, int number) {
  std::u16string kind = tvw::kindForPictureType(int(p.type));
  if (kind.empty()) kind = p.description;
  std::u16string name = std::u16string(tvw::kAlbumArtPrefix) + tvw::u16(std::to_string(number).c_str());
  if (!kind.empty()) name += u"_" + kind;
  return {name, {}, p.data};
}

}  // namespace tvf
