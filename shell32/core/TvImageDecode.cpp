/*
 * Turns album-art bytes into pixels and bitmaps. PNG data goes through libpng: ReadPng decodes
 * into packed RGB rows, and DecodePngPixels reorders them into padded BGR rows. ScreenBitmap then
 * copies those rows into a screen-compatible bitmap. Any other data is copied into a global memory
 * block, opened as a stream and loaded with OleLoadPicture. BitmapPixels reads a bitmap back into
 * the same padded BGR layout.
 */
#include "TvImageDecode.h"

#include <ole2.h>
#include <olectl.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "TvTrace.h"

namespace tv {

namespace {

// The fixed 8-byte PNG file signature, compared byte for byte by IsPngData.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// libpng's read source: `position` advances through `data` and never passes `size`.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  MemoryReader* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Comparing `count` with the bytes left, rather than adding it to `position`, cannot overflow. A
  // short read ends the decode through png_error, which long-jumps back into ReadPng.
  if (!reader || count > reader->size - reader->position) png_error(png, "read past the end of the data");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// Every libpng error jumps back to the setjmp in ReadPng, which then reports failure. Warnings are
// ignored.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// The libpng part on its own: only plain data lives across its long jumps.
bool ReadPng(MemoryReader& reader, std::vector<uint8_t>& rgb, int& width, int& height, int& channels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // The row table lives on the heap, and the flag is volatile, so neither depends on a destructor
  // or a register value across a long jump. The table is deleted after the jump target in either
  // case.
  std::vector<png_bytep>* rows = new std::vector<png_bytep>();
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, ReadFromMemory);
    // Pictures wider or taller than kMaxImageSide, and any chunk over 16 MiB, are refused inside
    // libpng before memory is taken for them.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, 16 * 1024 * 1024);
    png_read_info(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
    // After these transforms every accepted image is 8-bit RGB or RGBA, so the check below only
    // needs 3 or 4 channels.
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background) && background)
      png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, 2.2, fileGamma);
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // Pixels are read only when the size is positive and within kMaxImagePixels, and the rows are
    // packed with no padding. For example, 100 x 50 RGBA needs rowBytes 400.
    if (width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxImagePixels &&
        (channels == 3 || channels == 4) && rowBytes == static_cast<size_t>(width) * channels) {
      rgb.resize(rowBytes * height);
      rows->resize(height);
      for (int y = 0; y < height; ++y) (*rows)[y] = rgb.data() + rowBytes * y;
      png_read_image(png, rows->data());
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  delete rows;
  return ok;
}

}  // namespace

bool IsPngData(const uint8_t* data, size_t size) {
  return data && size >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

bool DecodePngPixels(const uint8_t* data, size_t size, ImagePixels& out) {
  // `out` is reset first, so every false return leaves it empty.
  out = ImagePixels();
  if (!IsPngData(data, size)) return false;
  MemoryReader reader = {data, size, 0};
  std::vector<uint8_t> rgb;
  int width = 0, height = 0, channels = 0;
  if (!ReadPng(reader, rgb, width, height, channels)) return false;
  out.width = width;
  out.height = height;
  const int stride = out.Stride();
  out.bgr.assign(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    // Source rows are packed (width × channels bytes). Destination rows use the 4-byte stride:
    // width 5 gives 15 bytes padded to 16.
    const uint8_t* from = rgb.data() + static_cast<size_t>(y) * width * channels;
    uint8_t* to = out.bgr.data() + static_cast<size_t>(y) * stride;
    // Red and blue are swapped. With 4 channels the alpha byte is skipped by stepping `from` past
    // it.
    for (int x = 0; x < width; ++x, from += channels, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return true;
}

namespace {

// Returns a null bitmap if either the bitmap cannot be created or SetDIBits copies no lines.
NBitmap ScreenBitmap(const ImagePixels& pixels) {
  NWindowDC screen(nullptr);
  NBitmap bitmap(CreateCompatibleBitmap(screen.Get(), pixels.width, pixels.height));
  if (!bitmap) return bitmap;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  if (!SetDIBits(screen.Get(), bitmap.Get(), 0, pixels.height, pixels.bgr.data(), &info, DIB_RGB_COLORS))
    bitmap.Reset();
  return bitmap;
}

// Owns one COM interface pointer.
template <typename T>
class ComPtr {
 public:
  ~ComPtr() {
    if (p_) p_->Release();
  }
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

DecodedImage DecodeWithOle(const uint8_t* data, size_t size) {
  DecodedImage image;
  // OleLoadPicture takes the size as a LONG, so larger data is not attempted.
  if (size > 0x7FFFFFFF) return image;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return image;
  void* at = GlobalLock(memory);
  if (!at) {
    GlobalFree(memory);
    return image;
  }
  std::memcpy(at, data, size);
  GlobalUnlock(memory);
  ComPtr<IStream> stream;
  // With TRUE the stream owns the memory from here on. The memory is freed by hand only when the
  // stream could not be made.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.Out()))) {  // the stream frees the memory
    GlobalFree(memory);
    return image;
  }
  ComPtr<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.operator->(), static_cast<LONG>(size), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture.Out()))) ||
      !picture)
    return image;
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  picture->get_Width(&hmWidth);
  picture->get_Height(&hmHeight);
  NWindowDC screen(nullptr);
  // The HIMETRIC size (0.01 mm) becomes pixels at the screen's dpi. For example, 5080 HIMETRIC at
  // 96 dpi gives 192 pixels.
  const int width = MulDiv(hmWidth, GetDeviceCaps(screen.Get(), LOGPIXELSX), 2540);
  const int height = MulDiv(hmHeight, GetDeviceCaps(screen.Get(), LOGPIXELSY), 2540);
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return image;
  NBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  NMemoryDC dc(screen.Get());
  if (!bitmap || !dc.Get()) return image;
  {
    NSelect select(dc.Get(), bitmap.Get());
    // The source rectangle starts at hmHeight with a negative height, so the picture lands upright
    // in the top-down device context.
    if (FAILED(picture->Render(dc.Get(), 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr)))
      return image;
  }
  image.bitmap = std::move(bitmap);
  image.width = width;
  image.height = height;
  return image;
}

}  // namespace

DecodedImage DecodeImage(const uint8_t* data, size_t size) {
  DecodedImage image;
  // Data of 7 bytes or fewer is refused here, before any format test.
  if (!data || size <= 7) return image;
  if (IsPngData(data, size)) {
    ImagePixels pixels;
    if (!DecodePngPixels(data, size, pixels)) return image;
    image.bitmap = ScreenBitmap(pixels);
    if (image.bitmap) {
      image.width = pixels.width;
      image.height = pixels.height;
    }
    return image;
  }
  return DecodeWithOle(data, size);
}

bool BitmapPixels(HBITMAP bitmap, ImagePixels& out) {
  out = ImagePixels();
  BITMAP info = {};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  out.width = info.bmWidth;
  out.height = info.bmHeight;
  out.bgr.assign(static_cast<size_t>(out.Stride()) * out.height, 0);
  BITMAPINFO header = {};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = out.width;
  header.bmiHeader.biHeight = -out.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  NWindowDC screen(nullptr);
  // GetDIBits returns the number of lines copied. Anything short of the full height empties `out`
  // and fails.
  if (GetDIBits(screen.Get(), bitmap, 0, out.height, out.bgr.data(), &header, DIB_RGB_COLORS) != out.height) {
    out = ImagePixels();
    return false;
  }
  return true;
}

}  // namespace tv
