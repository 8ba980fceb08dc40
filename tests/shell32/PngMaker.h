// PNG files of every kind the album-art decoder meets, written with libpng.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace pngtest {

struct PngSpec {
  int width = 4;
  int height = 4;
  int bitDepth = 8;
  int colourType = 2;  // PNG_COLOR_TYPE_RGB
  // Samples of pixel (x, y), one per channel, in the file's bit depth.
  std::function<std::vector<int>(int x, int y)> pixel;
  std::vector<uint8_t> palette;  // r, g, b triples for palette images
  std::vector<uint8_t> transparency;  // tRNS alphas for palette images
  bool greyTransparency = false;
  int greyTransparentValue = 0;
  bool background = false;
  int backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0, backgroundGrey = 0, backgroundIndex = 0;
  double gamma = 0;  // 0: no gAMA chunk
};

std::vector<uint8_t> MakePng(const PngSpec& spec);

}  // namespace pngtest
