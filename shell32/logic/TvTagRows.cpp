/*
 * Turns one edit record's tag list into the rows of the tag page's value list, and edits those
 * rows in place. BuildTagRows puts the rows in this order: the title, the notice when the list is
 * empty, the seven standard names in fixed order, the other text elements by name and, in the
 * single view, the album-art part. Values pass through ValueToList, and ValueFromList turns shown
 * text back into record form. AddEditRow finds its place by the blank row that BuildTagRows puts
 * above the "Album Art" heading.
 */
#include "TvTagRows.h"

#include <algorithm>

#include "TvAlbumArt.h"
#include "TvNumberFormat.h"
#include "TvPropRows.h"
#include "TvString.h"

namespace tv {

const wchar_t* const kStandardTags[kStandardTagCount] = {L"Artist", L"Title", L"Album", L"Track",
                                                          L"Year",   L"Genre", L"Comment"};

// Each CR becomes "; ", so Rock, CR, Pop shows as "Rock; Pop".
std::wstring ValueToList(const std::wstring& recordValue) {
  std::wstring out;
  for (wchar_t c : recordValue) {
    if (c == L'\r')
      out += L"; ";
    else
      out += c;
  }
  return out;
}

std::wstring ValueFromList(const std::wstring& listText) {
  std::wstring out;
  for (size_t i = 0; i < listText.size(); ++i) {
    // Only a semicolon followed by a blank splits values: "Rock; Pop" gives Rock, CR, Pop, while
    // "a;b" and a trailing ";" stay unchanged.
    if (listText[i] == L';' && i + 1 < listText.size() && listText[i + 1] == L' ') {
      out += L'\r';
      ++i;
    } else {
      out += listText[i];
    }
  }
  return out;
}

std::wstring TagPageTitle(bool singleView, const std::wstring& path, int index, int count) {
  if (!singleView) return L"Tonvera: ID-Tags From " + IntToText(count) + L" Files ";
  std::wstring title = FileTitleOf(path);
  // A 40-character title is cut to its first 33 characters plus "...", 36 in all.
  if (title.size() > 33) title = title.substr(0, 33) + L"...";
  std::wstring text = L"Tonvera: '" + title + L"' ID-Tag ";
  // The position is 1-based and shown only for two or more files: index 1 of 3 gives "[2/3] ".
  if (count >= 2) text += L"[" + IntToText(index + 1) + L"/" + IntToText(count) + L"] ";
  return text;
}

namespace {

bool IsStandardName(const std::wstring& name) {
  for (const wchar_t* standard : kStandardTags)
    if (EqualsNoCase(name, standard)) return true;
  return false;
}

TagRow Row(int kind, const std::wstring& name, const std::wstring& value = L"", const std::wstring& button = L"") {
  TagRow row;
  row.kind = kind;
  row.name = name;
  row.value = value;
  row.button = button;
  return row;
}

}  // namespace

std::vector<TagRow> BuildTagRows(const clTagList& tags, bool singleView, const std::wstring& path, int index,
                                 int count) {
  std::vector<TagRow> rows;
  rows.push_back(Row(kTagRowPlain, TagPageTitle(singleView, path, index, count)));
  if (tags.Empty()) rows.push_back(Row(kTagRowNotice, kNoTagsNotice));
  for (const wchar_t* standard : kStandardTags) {
    const clTagElement* found = nullptr;
    for (const clTagElement& e : tags.Elements())
      if (e.data.empty() && EqualsNoCase(e.name, standard)) {
        found = &e;
        break;
      }
    rows.push_back(found ? Row(kTagRowValue, found->name, ValueToList(found->value)) : Row(kTagRowValue, standard));
  }
  std::vector<const clTagElement*> others;
  for (const clTagElement& e : tags.Elements())
    if (e.data.empty() && !IsStandardName(e.name)) others.push_back(&e);
  // The sort is stable, so names that are equal after lowering keep their order in the record.
  std::stable_sort(others.begin(), others.end(), [](const clTagElement* a, const clTagElement* b) {
    return AsciiLower(a->name) < AsciiLower(b->name);
  });
  for (const clTagElement* e : others) rows.push_back(Row(kTagRowValue, e->name, ValueToList(e->value)));
  if (!singleView) return rows;
  rows.push_back(Row(kTagRowPlain, L""));
  rows.push_back(Row(kTagRowPlain, kAlbumArtHeading));
  // Pictures are asked for from 1 upward. The first number FindPicture has no element for ends the
  // list, which holds at most 99 rows.
  for (int n = 1; n <= kMaxPictureRows; ++n) {
    const clTagElement* picture = FindPicture(tags, n);
    if (!picture) break;
    // A description may hold line breaks (any bytes a tagger wrote); the list shows one line.
    rows.push_back(
        Row(kTagRowPicture, L"Art " + IntToText(n), ValueToList(PictureDescription(picture->name)), kViewButton));
  }
  rows.push_back(Row(kTagRowPlain, L"", L"", kAddAlbumArtButton));
  return rows;
}

bool NoticeToBlank(const std::vector<TagRow>& rows) {
  for (const TagRow& row : rows)
    if (row.kind == kTagRowPicture || (row.kind == kTagRowValue && !row.value.empty())) return true;
  return false;
}

void BlankNotice(std::vector<TagRow>& rows) {
  for (TagRow& row : rows)
    if (row.kind == kTagRowNotice) row.name.clear();
}

bool RowRemovable(const std::vector<TagRow>& rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  return rows[index].kind == kTagRowValue || rows[index].kind == kTagRowPicture;
}

int AddEditRow(std::vector<TagRow>& rows) {
  BlankNotice(rows);
  int at = static_cast<int>(rows.size());
  // Starting at 1 keeps i - 1 valid. With the title, seven standard rows, the blank row and the
  // heading at 0, 1-7, 8 and 9, the new row goes to 8. Without the heading, as in the multi view,
  // it goes to the end.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].kind == kTagRowPlain && rows[i].name == kAlbumArtHeading && rows[i - 1].name.empty()) {
      at = static_cast<int>(i - 1);
      break;
    }
  rows.insert(rows.begin() + at, Row(kTagRowValue, kEditMarker, kEditMarker));
  return at;
}

bool RowNameUnset(const std::wstring& name) { return name.empty() || name == kEditMarker; }

int PictureRowNumber(const std::wstring& rowName) {
  if (rowName.size() < 5 || rowName.compare(0, 4, L"Art ") != 0) return 0;
  int n = 0;
  for (size_t i = 4; i < rowName.size(); ++i) {
    if (rowName[i] < L'0' || rowName[i] > L'9') return 0;
    n = n * 10 + (rowName[i] - L'0');
    // Names over 100000 count as not a picture, and "Art 3a" and "Art " give 0 as well.
    if (n > 100000) return 0;
  }
  return n;
}

}  // namespace tv
