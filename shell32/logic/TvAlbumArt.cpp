/*
 * Builds, matches and counts the names of album-art elements in a tag list, and derives picture
 * numbers, viewer titles and viewer sizes. A name is the prefix, the number and an optional "_"
 * plus description. Matching ignores case and requires the number to end at the end of the name or
 * at "_". PictureCount and FindPicture both work on element names. NextPictureNumber works on
 * value-list row names of the form "Art <n>" instead.
 */
#include "TvAlbumArt.h"

#include "TvString.h"

namespace tv {

const wchar_t* const kPictureKinds[kPictureKindCount] = {
    L"Front Album Cover", L"Back Album Cover", L"Leaflet Page", L"Media",
    L"Lead Artist",       L"Conductor",        L"Band",         L"Composer",
    L"Writer",            L"Performance",      L"Artist Logo",  L"Publisher Logo"};

std::wstring AlbumArtName(int number, const std::wstring& description) {
  std::wstring name = kAlbumArtPrefix + std::to_wstring(number);
  if (!description.empty()) name += L"_" + description;
  return name;
}

bool IsPictureName(const std::wstring& name, int number) {
  const std::wstring head = kAlbumArtPrefix + std::to_wstring(number);
  if (!StartsWithNoCase(name, head)) return false;
  // The number must end there: picture 1 is not "_albumart_10...".
  return name.size() == head.size() || name[head.size()] == L'_';
}

std::wstring PictureDescription(const std::wstring& name) {
  // The prefix itself is not checked; the search for "_" starts after its length, so
  // "_albumart_2_Back Album Cover" yields "Back Album Cover".
  const size_t prefix = std::wstring(kAlbumArtPrefix).size();
  if (name.size() < prefix) return std::wstring();
  const size_t mark = name.find(L'_', prefix);
  return mark == std::wstring::npos ? std::wstring() : name.substr(mark + 1);
}

const clTagElement* FindPicture(const clTagList& tags, int number) {
  // Only the first match in list order is returned; later duplicates are never seen.
  for (const clTagElement& element : tags.Elements())
    if (IsPictureName(element.name, number)) return &element;
  return nullptr;
}

clTagElement* FindPicture(clTagList& tags, int number) {
  // The cast is sound because the caller passed a non-const list.
  return const_cast<clTagElement*>(FindPicture(static_cast<const clTagList&>(tags), number));
}

int PictureCount(const clTagList& tags, int limit) {
  int count = 0;
  while (count < limit && FindPicture(tags, count + 1)) ++count;
  return count;
}

}  // namespace tv

namespace tv {

// Uses the last "Art " row in order, not the largest number. Rows "Art 3" and then "Art 1" give 2.
// "Art 12 Front" alone gives 13. A row with no digits resets the number to 0.
int NextPictureNumber(const std::vector<std::wstring>& rowNames) {
  int last = 0;
  for (const std::wstring& name : rowNames)
    if (name.size() > 4 && name.compare(0, 4, L"Art ") == 0) {
      int n = 0;
      // Digits are read until the first non-digit. The n < 100000 test stops the value from
      // growing once it reaches that bound.
      for (size_t i = 4; i < name.size() && name[i] >= L'0' && name[i] <= L'9' && n < 100000; ++i)
        n = n * 10 + (name[i] - L'0');
      last = n;
    }
  return last + 1;
}

std::wstring ViewerTitle(int number, const std::wstring& description) {
  return L"Album Art " + std::to_wstring(number) + L" " + description;
}

ViewerSize ViewerSizeFor(int pictureWidth, int pictureHeight) {
  ViewerSize size;
  // A 100 x 400 picture gives wanted 225 x 400 and client 275 x 450.
  size.wantedWidth = pictureWidth < 225 ? 225 : pictureWidth;
  size.wantedHeight = pictureHeight < 225 ? 225 : pictureHeight;
  size.clientWidth = size.wantedWidth + 50;
  size.clientHeight = size.wantedHeight + 50;
  return size;
}

}  // namespace tv
