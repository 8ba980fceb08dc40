// Album art inside a tag list: a picture is the element "_albumart_<n>"
// or "_albumart_<n>_<description>" whose data bytes are the image file as it
// was read from disk. Numbers run from 1 without gaps.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "clTagList.h"

namespace tv {

constexpr const wchar_t* kAlbumArtPrefix = L"_albumart_";
constexpr int kPictureKindCount = 12;
// The kinds offered for a description, in the order they are offered (the
// first one is preselected).
extern const wchar_t* const kPictureKinds[kPictureKindCount];

// "_albumart_2_Back Album Cover"; "_albumart_1" without a description.
std::wstring AlbumArtName(int number, const std::wstring& description);

// Whether `name` names picture `number`: "_albumart_" + number (A-Z folded)
// followed by the end of the name or by "_". "_albumart_10" is not picture 1.
bool IsPictureName(const std::wstring& name, int number);

// The text after the "_" that follows the number, or "" when there is none.
std::wstring PictureDescription(const std::wstring& name);

// The first element (in list order) that is picture `number`; null when none.
const clTagElement* FindPicture(const clTagList& tags, int number);
clTagElement* FindPicture(clTagList& tags, int number);

// How many pictures the list holds counting from 1 up to the first missing number.
int PictureCount(const clTagList& tags, int limit = 1000);

}  // namespace tv

namespace tv {

// The number for a new picture: one more than the number of the last picture
// row ("Art " + n) among the row names, or 1 when there is none.
int NextPictureNumber(const std::vector<std::wstring>& rowNames);

// "Album Art 2 Back Album Cover"; the blank stays when there is no description.
std::wstring ViewerTitle(int number, const std::wstring& description);

// The viewer's client size for a picture: each side at least 225 pixels, plus 50.
struct ViewerSize {
  int wantedWidth;
  int wantedHeight;
  int clientWidth;
  int clientHeight;
};
ViewerSize ViewerSizeFor(int pictureWidth, int pictureHeight);

}  // namespace tv
