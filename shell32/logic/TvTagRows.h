// The rows of the tag page's value list for one edit record, and the row
// edits that need no record (the "<edit>" row, the notice).
#pragma once
#include <string>
#include <vector>

#include "clTagList.h"

namespace tv {

// What a row stands for (kept in the value list row's user value).
enum TagRowKind : int {
  kTagRowPlain = 0,    // title, blank, album-art heading, "Add Album Art"
  kTagRowValue = 1,    // an editable tag element
  kTagRowNotice = 2,   // "  <Contains no ID-Tags>"
  kTagRowPicture = 3,  // "Art <n>" with a "View" button
};

struct TagRow {
  int kind = kTagRowPlain;
  std::wstring name;
  std::wstring value;   // as shown: CR turned into "; "
  std::wstring button;  // row button text, empty for none
};

constexpr const wchar_t* kEditMarker = L"<edit>";
constexpr const wchar_t* kNoTagsNotice = L"  <Contains no ID-Tags>";
constexpr const wchar_t* kAlbumArtHeading = L"Album Art";
constexpr const wchar_t* kAddAlbumArtButton = L"Add Album Art";
constexpr const wchar_t* kViewButton = L"View";
constexpr int kStandardTagCount = 7;
extern const wchar_t* const kStandardTags[kStandardTagCount];
constexpr int kMaxPictureRows = 99;

// Multiple values are CR-separated in the records and "; "-separated on screen.
std::wstring ValueToList(const std::wstring& recordValue);
std::wstring ValueFromList(const std::wstring& listText);

// "Tonvera: 'Song' ID-Tag [2/3] " or "Tonvera: ID-Tags From 3 Files ".
std::wstring TagPageTitle(bool singleView, const std::wstring& path, int index, int count);

// The rows for a record: title, notice when empty, the seven standard rows,
// the other elements by name, and in the single view the album-art part.
std::vector<TagRow> BuildTagRows(const clTagList& tags, bool singleView, const std::wstring& path, int index,
                                 int count);

// Whether the notice is to be blanked: some picture row, or a value row with a value.
bool NoticeToBlank(const std::vector<TagRow>& rows);
void BlankNotice(std::vector<TagRow>& rows);
// Remove applies to value and picture rows only.
bool RowRemovable(const std::vector<TagRow>& rows, int index);
// Inserts the "<edit>" row (before the blank row above "Album Art" in the
// single view, at the end otherwise) after blanking the notice; its index.
int AddEditRow(std::vector<TagRow>& rows);
// A row whose name was left empty or "<edit>" is dropped when its edit ends.
bool RowNameUnset(const std::wstring& name);
// The number of a picture row ("Art 3" -> 3); 0 when the name is not one.
int PictureRowNumber(const std::wstring& rowName);

}  // namespace tv
