// Album art image data to bitmaps: PNG through libpng, anything else through
// the platform's OLE picture loader from a memory stream. A failure gives an
// empty result, never a crash.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NGdi.h"

namespace tv {

// 24-bit pixels, top-down, blue-green-red, rows padded to 4 bytes.
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;
  int Stride() const { return (width * 3 + 3) & ~3; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Largest side and pixel count a picture may have; bigger ones are refused.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 64 * 1024 * 1024;

bool IsPngData(const uint8_t* data, size_t size);

// The PNG's pixels after the transformations album art is shown with: 16-bit
// samples stripped to 8, palette, low-bit grey and transparency expanded,
// grey turned into RGB, alpha composed onto the file's background colour when
// it has one (file gamma), gamma corrected for a screen gamma of 2.2 when the
// file gives its gamma; any remaining alpha is dropped. False (and `out`
// empty) for data libpng refuses.
bool DecodePngPixels(const uint8_t* data, size_t size, ImagePixels& out);

// A decoded picture as a screen-compatible bitmap and its size; empty (null
// bitmap, size 0 x 0) when the data does not decode. Data of 7 bytes or
// fewer never decodes.
struct DecodedImage {
  NBitmap bitmap;
  int width = 0;
  int height = 0;
  bool Empty() const { return !bitmap || width <= 0 || height <= 0; }
};
DecodedImage DecodeImage(const uint8_t* data, size_t size);

// The bitmap's pixels as ImagePixels (for thumbnails and tests).
bool BitmapPixels(HBITMAP bitmap, ImagePixels& out);

}  // namespace tv
