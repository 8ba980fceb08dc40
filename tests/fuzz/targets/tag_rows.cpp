// The tag editor's rows and texts: a file's tags (a tag block) made into the
// rows of its value list and taken back, the row edits (add, remove, clear),
// the "<combined>" view over two files, and the texts the user types (list
// values, ratings, genre file lines, picture row names).
// The input is a tag block, optionally followed by "\n--\n" and UTF-16LE text.
#include "FuzzSupport.h"
#include "TvAlbumArt.h"
#include "TvNumberFormat.h"
#include "TvPropRows.h"
#include "TvString.h"
#include "TvTagEdits.h"
#include "TvTagNames.h"
#include "TvTagRows.h"
#include "TvTagWrite.h"
#include "clTagList.h"

namespace {

const wchar_t kPath[] = L"C:\\music\\song.wav";
const wchar_t kOther[] = L"C:\\music\\other.wav";

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The elements the value list shows: no data, a value, first of its name.
// The combined view merges every text but the pictures (`withData`).
std::vector<clTagElement> Shown(const clTagList& tags, bool withData = false) {
  std::vector<clTagElement> shown;
  for (const clTagElement& e : tags.Elements()) {
    if (e.value.empty() || tv::StartsWithNoCase(e.name, tv::kAlbumArtPrefix)) continue;
    if (!e.data.empty() && !withData) continue;
    bool seen = false;
    for (const clTagElement& s : shown) seen = seen || tv::EqualsNoCase(s.name, e.name);
    if (!seen) shown.push_back(e);
  }
  return shown;
}

// A record every row can stand for unchanged: names unique (A-Z folded, as
// the decoders give them, pictures numbered), not empty or "<edit>", values
// without the on-screen separator or "<different>".
bool PlainRecord(const clTagList& tags) {
  const std::vector<clTagElement>& all = tags.Elements();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const clTagElement& e = all[i];
    if (tv::StartsWithNoCase(e.name, tv::kAlbumArtPrefix)) {
      for (std::size_t j = 0; j < i; ++j)
        if (tv::EqualsNoCase(all[j].name, e.name)) return false;
      continue;
    }
    if (e.value.empty() || tv::RowNameUnset(e.name) || Has(e.value, L"; ") || Has(e.value, tv::kDifferent))
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (tv::EqualsNoCase(all[j].name, e.name)) return false;
  }
  return true;
}

bool SameShown(const clTagList& a, const clTagList& b, bool withData = false) {
  std::vector<clTagElement> x = Shown(a, withData), y = Shown(b, withData);
  if (x.size() != y.size()) return false;
  for (const clTagElement& e : x) {
    bool found = false;
    for (const clTagElement& f : y) found = found || (f.name == e.name && f.value == e.value);
    if (!found) return false;
  }
  return true;
}

std::size_t Pictures(const clTagList& tags) {
  std::size_t n = 0;
  for (const clTagElement& e : tags.Elements())
    if (!e.data.empty() && tv::StartsWithNoCase(e.name, tv::kAlbumArtPrefix)) ++n;
  return n;
}

void CheckRows(const std::vector<tv::TagRow>& rows, bool single) {
  FUZZ_CHECK(!rows.empty());
  FUZZ_CHECK(rows[0].kind == tv::kTagRowPlain);
  int pictures = 0;
  for (const tv::TagRow& row : rows) {
    // What the list shows is one line.
    FUZZ_CHECK(!Has(row.value, L"\r"));
    if (row.kind == tv::kTagRowPicture) {
      FUZZ_CHECK(single);
      ++pictures;
      FUZZ_CHECK(tv::PictureRowNumber(row.name) == pictures);
      FUZZ_CHECK(row.button == tv::kViewButton);
    }
  }
  FUZZ_CHECK(pictures <= tv::kMaxPictureRows);
  // The standard rows are always there, in their order.
  int standard = 0;
  for (const tv::TagRow& row : rows)
    if (row.kind == tv::kTagRowValue && standard < tv::kStandardTagCount &&
        tv::EqualsNoCase(row.name, tv::kStandardTags[standard]))
      ++standard;
  FUZZ_CHECK(standard == tv::kStandardTagCount);
}

// The texts the user types or the genre file holds.
void Texts(const std::wstring& text) {
  const std::wstring list = tv::ValueToList(text);
  FUZZ_CHECK(!Has(list, L"\r"));
  if (!Has(text, L"; ")) FUZZ_CHECK(tv::ValueFromList(list) == text);
  if (!Has(text, L"\r")) FUZZ_CHECK(tv::ValueToList(tv::ValueFromList(text)) == text);

  const std::wstring file = tv::RatingToFile(text);
  FUZZ_CHECK(!file.empty());
  const std::wstring screen = tv::RatingToScreen(file);
  // A rating taken to the screen and back is the same file value.
  FUZZ_CHECK(tv::RatingToFile(screen) == file);
  tv::RatingToScreen(text);

  const int number = tv::PictureRowNumber(text);
  FUZZ_CHECK(number >= 0);
  if (number > 0) FUZZ_CHECK(tv::PictureRowNumber(L"Art " + tv::IntToText(number)) == number);

  const std::vector<std::wstring> lines = tv::GenreLines(text);
  for (const std::wstring& line : lines) {
    FUZZ_CHECK(!line.empty());
    FUZZ_CHECK(!Has(line, L"\r") && !Has(line, L"\n"));
  }
  const std::vector<std::wstring> sorted = tv::SortedGenres(lines);
  FUZZ_CHECK(sorted.size() == lines.size());
  const std::wstring genre = lines.empty() ? text : lines.back();
  const std::wstring append = tv::GenreAppendText(lines, genre);
  if (!lines.empty()) FUZZ_CHECK(append.empty());
  // A genre appended to the file is read back as one more line.
  std::vector<std::wstring> more = tv::GenreLines(tv::DefaultGenreFileText() + append);
  FUZZ_CHECK(more.size() >= std::size_t(tv::kGenreNameCount));

  const std::wstring title = tv::TagPageTitle(true, text, 0, 2);
  FUZZ_CHECK(tv::StartsWithNoCase(title, L"Tonvera: '"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> block, rest;
  fuzz::SplitInput(data, size, block, rest);
  clTagList tags;
  tags.Load(block.data(), std::int64_t(block.size()));
  const std::wstring text = fuzz::Utf16Units(rest.data(), rest.size());
  Texts(text);

  // One file in the single view: its rows, taken back unchanged.
  tv::clTagEdits edits;
  edits.Reset();
  const clTagList prepared = edits.AddFile(kPath, tags).tags;
  std::vector<tv::TagRow> rows = tv::BuildTagRows(prepared, true, kPath, 0, 1);
  CheckRows(rows, true);
  if (PlainRecord(prepared)) {
    for (const tv::TagRow& row : rows)
      if (row.kind == tv::kTagRowValue && !row.value.empty())
        FUZZ_CHECK(!tv::TagValueChanged(*edits.FindRecord(kPath), row.name, row.value));
    edits.Commit(rows, kPath);
    const tv::clTagEditRecord& record = *edits.FindRecord(kPath);
    FUZZ_CHECK(SameShown(record.tags, prepared));
    FUZZ_CHECK(Pictures(record.tags) == Pictures(prepared));
    FUZZ_CHECK(record.deletes.empty());
    FUZZ_CHECK(tv::ChangedElements(record.tags, prepared).Empty());
  } else {
    edits.Commit(rows, kPath);
  }

  // The user's edits on those rows: a typed value in a new row, then every
  // row removed one by one, then everything cleared.
  const int at = tv::AddEditRow(rows);
  FUZZ_CHECK(at >= 0 && std::size_t(at) < rows.size());
  FUZZ_CHECK(rows[std::size_t(at)].name == tv::kEditMarker);
  rows[std::size_t(at)].name = text.empty() ? std::wstring(L"Mood") : text.substr(0, 40);
  rows[std::size_t(at)].value = tv::ValueToList(text);
  edits.Commit(rows, kPath);
  std::vector<tv::TagRow> again = tv::BuildTagRows(edits.FindRecord(kPath)->tags, true, kPath, 0, 1);
  CheckRows(again, true);
  for (int index = 0; index < int(again.size()) && again.size() > 1;) {
    const std::size_t before = again.size();
    const int next = edits.RemoveRow(again, index, kPath);
    if (next < 0) {
      FUZZ_CHECK(again.size() == before);
      ++index;
    } else {
      FUZZ_CHECK(again.size() == before - 1);
      FUZZ_CHECK(next < int(again.size()));
    }
  }
  edits.ClearAll(again, kPath);
  for (const tv::TagRow& row : again) FUZZ_CHECK(row.kind != tv::kTagRowValue && row.kind != tv::kTagRowPicture);
  FUZZ_CHECK(edits.FindRecord(kPath)->clear);

  // Two files in the combined view: the same tags twice merge to themselves.
  tv::clTagEdits two;
  two.Reset();
  two.AddFile(kPath, tags);
  two.AddFile(kOther, tags);
  const clTagList combined = two.Combined().tags;
  if (PlainRecord(prepared)) FUZZ_CHECK(SameShown(combined, prepared, true));
  std::vector<tv::TagRow> combinedRows = tv::BuildTagRows(combined, false, L"", 0, 2);
  CheckRows(combinedRows, false);
  two.Commit(combinedRows, tv::kCombinedKey);
  two.ClearAll(combinedRows, tv::kCombinedKey);
  two.Written();
  for (const tv::clTagEditRecord& record : two.Records()) FUZZ_CHECK(!record.clear && record.deletes.empty());
  return 0;
}
