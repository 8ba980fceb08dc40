// Album art elements ("_albumart_N[_kind]" with the image as data) and the
// fields of a FLAC PICTURE block: the picture type follows the kind, the
// MIME type and the size come from the image itself.
#pragma once
#include <cstdint>
#include <string>

#include "TagList.h"

namespace tvf {

struct Picture {
  std::uint32_t type = 0;      // 3 = front cover, ...; 0 = other
  std::string mime;
  std::u16string description;
  std::uint32_t width = 0, height = 0, depth = 0, colors = 0;
  tvw::Bytes data;
};

// Width, height, bits per pixel and palette colours of a PNG, JPEG, GIF or
// BMP image; zeros for what cannot be told. Never reads outside the data.
void measureImage(const std::uint8_t* data, std::size_t n, Picture& out);

// The PICTURE fields for an album art element (which must carry data).
Picture pictureForElement(const tvw::TagElement& element);
// The element for the number-th picture of a file (counted from 1).
tvw::TagElement elementForPicture(const Picture& picture, int number);

}  // namespace tvf
