// Small helpers the fuzz targets share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

// A property that must hold: reported and turned into a crash libFuzzer keeps.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace fuzz {

// The bytes as little-endian UTF-16 units, one unit per text element, as the
// suite reads texts on Windows (an odd last byte is dropped).
inline std::wstring Utf16Units(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  text.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(wchar_t(data[i] | (data[i + 1] << 8)));
  return text;
}

// Splits the input at the first "\n--\n" (or gives all of it and nothing):
// lets one input carry a second, independent part.
inline void SplitInput(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& first,
                       std::vector<std::uint8_t>& second) {
  static const char kCut[] = "\n--\n";
  for (std::size_t i = 0; i + 4 <= size; ++i)
    if (std::equal(kCut, kCut + 4, data + i)) {
      first.assign(data, data + i);
      second.assign(data + i + 4, data + size);
      return;
    }
  first.assign(data, data + size);
  second.clear();
}

}  // namespace fuzz
