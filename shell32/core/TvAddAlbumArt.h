// Adding a picture from an image file: the open-file dialog, the check that
// the file is a picture, the kind asked with DlgAskArtDescript, and the new
// "_albumart_<n>[_<kind>]" element.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clTagList.h"

namespace tv {

constexpr const wchar_t* kCorruptImageMessage = L"Error, this image file is corrupt";

// The open-file dialog for album art; "" when cancelled.
std::wstring ChooseAlbumArtFile(HWND owner);

// The file's bytes when it is a picture: not empty, read whole, and decoding
// to a non-zero width and height.
bool LoadAlbumArtFile(const std::wstring& path, std::vector<uint8_t>& bytes);

struct AddedPicture {
  int number = 0;
  std::wstring description;
  std::wstring elementName;
};

// The whole procedure for the page: asks for a file (or takes `path` when
// given), shows the corrupt-file message owned by `owner` and stops, or asks
// the kind and appends the element to `tags`. `rowNames` are the names of
// the page's rows (picture rows are "Art " + n).
bool AddAlbumArt(HWND owner, HINSTANCE resources, clTagList& tags, const std::vector<std::wstring>& rowNames,
                 AddedPicture& added, const std::wstring& path = std::wstring());

}  // namespace tv
