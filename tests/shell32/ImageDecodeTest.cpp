// Album-art decoding: PNG of every colour type through libpng with the
// transformations pictures are shown with, JPEG through the OLE picture
// loader, and damaged data of both kinds giving a bitmap or nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PngMaker.h"
#include "TvImageDecode.h"

using pngtest::MakePng;
using pngtest::PngSpec;

namespace {

struct Rgb {
  int r, g, b;
};

// Rows are Stride bytes apart and each pixel holds three bytes in blue, green, red order, so q[2]
// is red.
Rgb At(const tv::ImagePixels& p, int x, int y) {
  const uint8_t* q = p.bgr.data() + static_cast<size_t>(y) * p.Stride() + x * 3;
  return Rgb{q[2], q[1], q[0]};
}

// Reads a test data file byte by byte. An empty result means the file could not be opened, which
// callers check before use.
std::vector<uint8_t> ReadData(const wchar_t* name) {
  std::vector<uint8_t> bytes;
  FILE* in = _wfopen((std::wstring(TV_SHELL32_TEST_DATA) + name).c_str(), L"rb");
  if (!in) return bytes;
  int c;
  while ((c = fgetc(in)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  fclose(in);
  return bytes;
}

// Records a failure when decoding fails but still returns the empty pixels, so the calling test
// runs its own checks.
tv::ImagePixels Decode(const std::vector<uint8_t>& png) {
  tv::ImagePixels pixels;
  EXPECT_TRUE(tv::DecodePngPixels(png.data(), png.size(), pixels));
  return pixels;
}

// Compares the three channels one by one, so a failure names the channel that differs.
#define EXPECT_RGB(pixel, R, G, B)      \
  do {                                  \
    const Rgb got_ = (pixel);           \
    EXPECT_EQ(got_.r, R);               \
    EXPECT_EQ(got_.g, G);               \
    EXPECT_EQ(got_.b, B);               \
  } while (0)

TEST(PngDecode, TrueColourKeepsEveryPixel) {
  PngSpec spec;
  spec.width = 5;  // rows need padding to 4 bytes
  spec.height = 3;
  spec.pixel = [](int x, int y) { return std::vector<int>{x * 50, y * 100, 7}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  ASSERT_EQ(p.width, 5);
  ASSERT_EQ(p.height, 3);
  // 5 pixels x 3 bytes is 15, rounded up to 16.
  EXPECT_EQ(p.Stride(), 16);
  EXPECT_RGB(At(p, 0, 0), 0, 0, 7);
  EXPECT_RGB(At(p, 4, 2), 200, 200, 7);
  EXPECT_RGB(At(p, 3, 1), 150, 100, 7);
}

TEST(PngDecode, PaletteImageIsExpanded) {
  PngSpec spec;
  spec.colourType = 3;  // palette
  spec.bitDepth = 4;
  spec.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  // Index (x + y) % 3 picks red, green and blue in turn, and at (2, 1) it is 0, which is red
  // again.
  spec.pixel = [](int x, int y) { return std::vector<int>{(x + y) % 3}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  ASSERT_EQ(p.width, 4);
  EXPECT_RGB(At(p, 0, 0), 255, 0, 0);
  EXPECT_RGB(At(p, 1, 0), 0, 255, 0);
  EXPECT_RGB(At(p, 2, 0), 0, 0, 255);
  EXPECT_RGB(At(p, 2, 1), 255, 0, 0);
}

TEST(PngDecode, LowBitGreyIsExpandedToRgb) {
  PngSpec spec;
  spec.colourType = 0;  // grey
  spec.bitDepth = 2;
  spec.pixel = [](int x, int) { return std::vector<int>{x}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  EXPECT_RGB(At(p, 0, 0), 0, 0, 0);
  // Two-bit samples 0 to 3 are scaled by 255 / 3 = 85, so 1 gives 85 and 3 gives 255.
  EXPECT_RGB(At(p, 1, 0), 85, 85, 85);
  EXPECT_RGB(At(p, 3, 0), 255, 255, 255);
}

TEST(PngDecode, SixteenBitSamplesAreStripped) {
  PngSpec spec;
  spec.bitDepth = 16;
  spec.pixel = [](int x, int) { return std::vector<int>{0xAB00 + x, 0x1234, 0xFFFF}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  // Only the high byte of each 16-bit sample is kept, so 0xAB02 at x = 2 gives 0xAB and 0x1234
  // gives 0x12.
  EXPECT_RGB(At(p, 2, 2), 0xAB, 0x12, 0xFF);
}

TEST(PngDecode, SixteenBitGreyWithAlpha) {
  PngSpec spec;
  spec.bitDepth = 16;
  spec.colourType = 4;  // grey + alpha
  spec.pixel = [](int, int) { return std::vector<int>{0x8000, 0}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  // Zero alpha with no background chunk still leaves the grey value, with 0x8000 stripped to 0x80.
  EXPECT_RGB(At(p, 0, 0), 0x80, 0x80, 0x80);
}

TEST(PngDecode, AlphaWithoutBackgroundShowsTheColourChannels) {
  PngSpec spec;
  spec.colourType = 6;  // RGBA
  spec.pixel = [](int x, int) { return std::vector<int>{10, 20, 30, x * 60}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  EXPECT_RGB(At(p, 0, 0), 10, 20, 30);  // fully transparent, colour kept
  EXPECT_RGB(At(p, 3, 0), 10, 20, 30);
}

TEST(PngDecode, AlphaIsComposedOntoTheBackgroundChunk) {
  PngSpec spec;
  spec.colourType = 6;
  spec.background = true;
  spec.backgroundRed = 200;
  spec.backgroundGreen = 100;
  spec.backgroundBlue = 0;
  spec.pixel = [](int x, int) { return std::vector<int>{0, 0, 255, x == 0 ? 0 : 255}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  EXPECT_RGB(At(p, 0, 0), 200, 100, 0);  // transparent: the background
  EXPECT_RGB(At(p, 1, 0), 0, 0, 255);    // opaque: its own colour
}

TEST(PngDecode, PaletteTransparencyWithBackground) {
  PngSpec spec;
  spec.colourType = 3;
  spec.bitDepth = 8;
  spec.palette = {255, 255, 255, 0, 0, 0};
  spec.transparency = {0, 255};
  spec.background = true;
  // Index 0 (white) is fully transparent and index 1 is both opaque black and the background, so
  // every pixel comes out black.
  spec.backgroundIndex = 1;
  spec.pixel = [](int x, int) { return std::vector<int>{x % 2}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  EXPECT_RGB(At(p, 0, 0), 0, 0, 0);  // transparent white on the black background
  EXPECT_RGB(At(p, 1, 0), 0, 0, 0);
}

TEST(PngDecode, GreyTransparencyIsExpanded) {
  PngSpec spec;
  spec.colourType = 0;
  spec.greyTransparency = true;
  spec.greyTransparentValue = 0;
  spec.pixel = [](int x, int) { return std::vector<int>{x * 80}; };
  const tv::ImagePixels p = Decode(MakePng(spec));
  // Value 0 is marked transparent, while x = 2 holds 160 and comes out as 160 in all three
  // channels.
  EXPECT_RGB(At(p, 2, 0), 160, 160, 160);
}

TEST(PngDecode, GammaIsCorrectedForTheScreen) {
  PngSpec linear;
  linear.pixel = [](int, int) { return std::vector<int>{128, 128, 128}; };
  linear.gamma = 1.0;  // linear samples brighten on a 2.2 screen
  const tv::ImagePixels brightened = Decode(MakePng(linear));
  // 255 x (128 / 255)^(1 / 2.2) is about 186.
  EXPECT_NEAR(At(brightened, 0, 0).r, 186, 2);

  PngSpec screen = linear;
  screen.gamma = 1.0 / 2.2;  // already screen gamma: unchanged
  const tv::ImagePixels same = Decode(MakePng(screen));
  EXPECT_NEAR(At(same, 0, 0).r, 128, 1);

  PngSpec none = linear;
  none.gamma = 0;
  // A gamma of 0 is expected to leave the sample exactly as written.
  EXPECT_EQ(At(Decode(MakePng(none)), 0, 0).r, 128);
}

TEST(ImageDecode, PngBecomesAScreenBitmap) {
  PngSpec spec;
  spec.width = 7;
  spec.height = 2;
  spec.pixel = [](int, int) { return std::vector<int>{255, 0, 0}; };
  const std::vector<uint8_t> png = MakePng(spec);
  // DecodeImage gives a bitmap with its size, and BitmapPixels reads that bitmap back so the
  // colour can be checked.
  const tv::DecodedImage image = tv::DecodeImage(png.data(), png.size());
  ASSERT_FALSE(image.Empty());
  EXPECT_EQ(image.width, 7);
  EXPECT_EQ(image.height, 2);
  tv::ImagePixels back;
  ASSERT_TRUE(tv::BitmapPixels(image.bitmap.Get(), back));
  EXPECT_RGB(At(back, 6, 1), 255, 0, 0);
}

TEST(ImageDecode, JpegGoesThroughThePictureLoader) {
  const std::vector<uint8_t> jpeg = ReadData(L"cover120x80.jpg");
  ASSERT_FALSE(jpeg.empty());
  const tv::DecodedImage image = tv::DecodeImage(jpeg.data(), jpeg.size());
  ASSERT_FALSE(image.Empty());
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // The loader's size follows the screen dpi, so the picture is 120 x 80 at 96 dpi and 180 x 120
  // at 144.
  EXPECT_NEAR(image.width, 120 * dpi / 96, 1);
  EXPECT_NEAR(image.height, 80 * dpi / 96, 1);
  tv::ImagePixels pixels;
  ASSERT_TRUE(tv::BitmapPixels(image.bitmap.Get(), pixels));
  const Rgb top = At(pixels, pixels.width / 2, 2);
  EXPECT_GT(top.r, 150);  // the gradient starts red
  EXPECT_LT(top.b, 80);
}

TEST(ImageDecode, ShortDataGivesNothing) {
  // These are the first seven bytes of the eight-byte PNG signature, one byte short.
  const uint8_t seven[7] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A};
  EXPECT_TRUE(tv::DecodeImage(seven, sizeof seven).Empty());
  EXPECT_TRUE(tv::DecodeImage(nullptr, 0).Empty());
}

TEST(ImageDecode, EveryTruncationOfBothKindsIsSafe) {
  PngSpec spec;
  spec.width = 40;
  spec.height = 30;
  spec.colourType = 6;
  spec.pixel = [](int x, int y) { return std::vector<int>{x * 6, y * 8, 99, 200}; };
  const std::vector<uint8_t> png = MakePng(spec);
  const std::vector<uint8_t> jpeg = ReadData(L"cover120x80.jpg");
  ASSERT_FALSE(jpeg.empty());
  for (const std::vector<uint8_t>* whole : {&png, &jpeg}) {
    // The PNG is cut at every length and the JPEG at every seventh to keep the loop short. Any
    // bitmap that does come back must have a positive size.
    for (size_t cut = 0; cut < whole->size(); cut += (whole == &png ? 1 : 7)) {
      std::vector<uint8_t> part(whole->begin(), whole->begin() + cut);
      const tv::DecodedImage image = tv::DecodeImage(part.data(), part.size());
      if (!image.Empty()) {
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
      }
    }
  }
  // A PNG cut before its image data gives nothing at all.
  std::vector<uint8_t> header(png.begin(), png.begin() + 40);
  EXPECT_TRUE(tv::DecodeImage(header.data(), header.size()).Empty());
}

TEST(ImageDecode, TextDataIsNoPicture) {
  const std::string text = "This is a text file named cover.jpg, not a picture at all.";
  EXPECT_TRUE(tv::DecodeImage(reinterpret_cast<const uint8_t*>(text.data()), text.size()).Empty());
}

TEST(ImageDecode, OversizedPngIsRefused) {
  PngSpec spec;
  spec.width = tv::kMaxImageSide + 1;
  spec.height = 1;
  spec.colourType = 0;
  // One-bit grey keeps the over-wide row to a few bytes.
  spec.bitDepth = 1;
  spec.pixel = [](int, int) { return std::vector<int>{0}; };
  const std::vector<uint8_t> png = MakePng(spec);
  tv::ImagePixels pixels;
  EXPECT_FALSE(tv::DecodePngPixels(png.data(), png.size(), pixels));
  // A refused decode leaves the output pixels empty.
  EXPECT_TRUE(pixels.Empty());
}

}  // namespace
