// Pictures of windows as plain pixel arrays: colour counts and comparisons,
// and PNG files (8-bit RGB) to write screenshots and read them back.
// Platform-free.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tvtest {

// 0x00BBGGRR, the layout of a Win32 COLORREF, so RGB() values compare directly.
using Colour = std::uint32_t;
constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }
constexpr unsigned Red(Colour c) { return c & 0xFF; }
constexpr unsigned Green(Colour c) { return (c >> 8) & 0xFF; }
constexpr unsigned Blue(Colour c) { return (c >> 16) & 0xFF; }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // rows top-down

  bool Empty() const { return width <= 0 || height <= 0; }
  Colour At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  // Pixels of exactly this colour.
  int Count(Colour colour) const;
  // Pixels that are not black (an all-black picture is a failed capture).
  int CountNotBlack() const;
};

// PNG bytes of the picture (8-bit RGB, not interlaced), and back. Decode
// reads what Encode writes (any filter type); false for other forms.
std::string EncodePng(const Picture& picture);
bool DecodePng(const std::string& bytes, Picture& picture);

}  // namespace tvtest
