/*
 * Builds a PNG in memory from a PngSpec using libpng. The samples from spec.pixel are packed into
 * rows at the spec's bit depth. libpng then writes IHDR, the optional PLTE, tRNS, bKGD and gAMA
 * chunks, the image and the end chunk, all through a callback that appends to a byte vector. An
 * error inside libpng jumps back to the setjmp point, and the result is then an empty vector.
 */
#include "PngMaker.h"

#include <png.h>

#include <csetjmp>

namespace pngtest {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  // The io pointer is the output vector that png_set_write_fn registered.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
// Append buffers nothing, so there is nothing to flush.
void Flush(png_structp) {}

// Palette images and unknown colour types count as one sample per pixel.
int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette
  }
}

}  // namespace

std::vector<uint8_t> MakePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Packed rows, built before libpng can jump.
  const int channels = Channels(spec.colourType);
  const int bitsPerPixel = channels * spec.bitDepth;
  // Row bytes are rounded up to whole bytes. For example, the 19-pixel 2-bit palette seed needs 38
  // bits, which is 5 bytes.
  const size_t rowBytes = (static_cast<size_t>(spec.width) * bitsPerPixel + 7) / 8;
  std::vector<std::vector<uint8_t>> rows(spec.height, std::vector<uint8_t>(rowBytes, 0));
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x) {
      const std::vector<int> samples = spec.pixel(x, y);
      for (int c = 0; c < channels; ++c) {
        const int v = samples[c];
        // 16-bit samples are stored big-endian, high byte first, as PNG requires.
        if (spec.bitDepth == 16) {
          rows[y][(x * channels + c) * 2] = uint8_t(v >> 8);
          rows[y][(x * channels + c) * 2 + 1] = uint8_t(v);
        } else if (spec.bitDepth == 8) {
          rows[y][x * channels + c] = uint8_t(v);
        } else {
          // Sub-byte depths pack from the most significant bit. For example, with 2 bits and x =
          // 1, bit is 2 and the shift is 8 - 2 - 2 = 4, which places the sample in bits 5..4 of
          // byte 0.
          const size_t bit = static_cast<size_t>(x * channels + c) * spec.bitDepth;
          rows[y][bit / 8] |= uint8_t(v << (8 - spec.bitDepth - bit % 8));
        }
      }
    }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  std::vector<png_color> palette;
  // Only complete triples become palette entries; a trailing one or two bytes are dropped.
  for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
    palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  // Reached a second time only through libpng's longjmp on an error. The write struct is freed and
  // an empty vector tells the caller that nothing was made.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::vector<uint8_t>();
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A palette is written only when the spec gives one, and palette alphas only when transparency
  // is non-empty. A grey image uses the single grey value instead.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!spec.transparency.empty())
    png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
  if (spec.greyTransparency) {
    png_color_16 value = {};
    value.gray = static_cast<png_uint_16>(spec.greyTransparentValue);
    png_set_tRNS(png, info, nullptr, 0, &value);
  }
  if (spec.background) {
    png_color_16 colour = {};
    colour.index = static_cast<png_byte>(spec.backgroundIndex);
    colour.red = static_cast<png_uint_16>(spec.backgroundRed);
    colour.green = static_cast<png_uint_16>(spec.backgroundGreen);
    colour.blue = static_cast<png_uint_16>(spec.backgroundBlue);
    colour.gray = static_cast<png_uint_16>(spec.backgroundGrey);
    // All five fields are filled, and libpng writes the one that fits the colour type set in IHDR.
    png_set_bKGD(png, info, &colour);
  }
  // A gamma of zero or below leaves out the gAMA chunk.
  if (spec.gamma > 0) png_set_gAMA(png, info, spec.gamma);
  // libpng needs this order: header chunks, then image rows, then the end chunk.
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace pngtest
