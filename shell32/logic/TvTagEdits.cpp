/*
 * Keeps one edit record per file plus "<combined>", which Reset places at the front and AddFile
 * merges each prepared file into. Commit, RemoveRow and ClearAll take a view's rows back: edits in
 * one file's view change that record and mark the combined entry "<different>", while edits in the
 * combined view reach every record. Pending deletes and clear flags build up until Written resets
 * them. References from Record and AddFile may be invalidated when a later record is pushed into
 * records_.
 */
#include "TvTagEdits.h"

#include <algorithm>

#include "TvAlbumArt.h"
#include "TvNumberFormat.h"
#include "TvPropRows.h"
#include "TvString.h"

namespace tv {

// Duplicates are ignored, so each name is queued only once.
void clTagEditRecord::AddDelete(const std::wstring& name) {
  if (std::find(deletes.begin(), deletes.end(), name) == deletes.end()) deletes.push_back(name);
}

bool IsRatingName(const std::wstring& name) { return EqualsNoCase(name, L"rating"); }

std::wstring RatingToScreen(const std::wstring& fileValue) {
  return RealToText(1, static_cast<double>(TextToInt64(fileValue)) / 2.0);
}

// Trace "-2.25": the sign is noted, 2 is read, ".25" is added, the value is negated to -2.25,
// doubled to -4.5 and truncated to "-4".
std::wstring RatingToFile(const std::wstring& screenValue) {
  // Digits and one "." after an optional "-"; the rest is ignored.
  size_t i = 0;
  bool negative = false;
  if (i < screenValue.size() && screenValue[i] == L'-') {
    negative = true;
    ++i;
  }
  double value = 0;
  for (; i < screenValue.size() && screenValue[i] >= L'0' && screenValue[i] <= L'9'; ++i)
    value = value * 10 + (screenValue[i] - L'0');
  if (i < screenValue.size() && screenValue[i] == L'.') {
    double scale = 0.1;
    for (++i; i < screenValue.size() && screenValue[i] >= L'0' && screenValue[i] <= L'9'; ++i, scale /= 10)
      value += (screenValue[i] - L'0') * scale;
  }
  if (negative) value = -value;
  // Doubling 4.7 gives 9.4000000001 or 9.39999999; either truncates to 9.
  double doubled = value * 2;
  // The clamp keeps the double within int64 range, since converting an out-of-range double to an
  // integer is undefined.
  if (doubled > 9.0e18 || doubled < -9.0e18) doubled = doubled > 0 ? 9.0e18 : -9.0e18;
  return Int64ToText(static_cast<int64_t>(doubled));
}

void RatingsToScreen(clTagList& tags) {
  for (size_t i = 0; i < tags.Count(); ++i)
    if (IsRatingName(tags.At(i).name)) tags.At(i).value = RatingToScreen(tags.At(i).value);
}

void RatingsToFile(clTagList& tags) {
  for (size_t i = 0; i < tags.Count(); ++i)
    if (IsRatingName(tags.At(i).name)) tags.At(i).value = RatingToFile(tags.At(i).value);
}

void PrepareFileTags(clTagList& tags) {
  RatingsToScreen(tags);
  tags.RemoveHidden(clTagList::kKeepAlbumArt);
}

// Trace: file 1 {Artist=A, Album=X}, then file 2 {Artist=A, Genre=Rock}. Artist stays A, Genre is
// added as "<different>" because file 1 lacked it, and the second loop turns Album into
// "<different>".
void MergeIntoCombined(clTagList& combined, const clTagList& file, bool firstFile) {
  for (const clTagElement& e : file.Elements()) {
    if (e.value.empty()) continue;
    if (clTagElement* have = combined.Find(e.name)) {
      if (have->value != e.value) have->value = kDifferent;
    } else {
      combined.Add(e.name, firstFile ? e.value : std::wstring(kDifferent));
    }
  }
  for (size_t i = 0; i < combined.Count(); ++i)
    if (!file.Find(combined.At(i).name)) combined.At(i).value = kDifferent;
}

void clTagEdits::Reset() {
  records_.clear();
  clTagEditRecord combined;
  combined.key = kCombinedKey;
  records_.push_back(std::move(combined));
}

clTagEditRecord& clTagEdits::AddFile(const std::wstring& path, clTagList tags) {
  if (records_.empty()) Reset();
  // When only "<combined>" is present this is the first file, whose values seed the merge.
  const bool first = records_.size() == 1;
  PrepareFileTags(tags);
  MergeIntoCombined(records_.front().tags, tags, first);
  clTagEditRecord record;
  record.key = path;
  record.tags = std::move(tags);
  records_.push_back(std::move(record));
  return records_.back();
}

clTagEditRecord& clTagEdits::Record(const std::wstring& key) {
  for (clTagEditRecord& record : records_)
    if (record.key == key) return record;
  clTagEditRecord record;
  record.key = key;
  records_.push_back(std::move(record));
  return records_.back();
}

const clTagEditRecord* clTagEdits::FindRecord(const std::wstring& key) const {
  for (const clTagEditRecord& record : records_)
    if (record.key == key) return &record;
  return nullptr;
}

namespace {

bool IsAlbumArtElement(const clTagElement& e) {
  return !e.data.empty() && StartsWithNoCase(e.name, kAlbumArtPrefix);
}

void RemoveAll(clTagList& tags, const std::wstring& name) {
  while (tags.Remove(name)) {
  }
}

const clTagElement* ShownElement(const clTagList& tags, const std::wstring& name) {
  for (const clTagElement& e : tags.Elements())
    if (e.data.empty() && EqualsNoCase(e.name, name)) return &e;
  return nullptr;
}

}  // namespace

void clTagEdits::MarkCombinedDifferent(const std::wstring& name) {
  if (clTagElement* e = Combined().tags.Find(name)) e->value = kDifferent;
}

void clTagEdits::RemoveEverywhere(const std::wstring& name) {
  for (clTagEditRecord& record : records_) {
    RemoveAll(record.tags, name);
    record.AddDelete(name);
  }
}

void clTagEdits::Commit(const std::vector<TagRow>& rows, const std::wstring& key) {
  const bool single = key != kCombinedKey;
  Combined();  // exists before any reference into the records is taken
  clTagEditRecord& record = Record(key);
  // This is a copy, because the tags are cleared next and emptied rows are judged against what
  // they held before.
  const clTagList before = record.tags;
  std::vector<clTagElement> art;
  // Album art has no value row, so it is set aside and re-added after the rows unless a row of
  // that name now exists.
  for (const clTagElement& e : record.tags.Elements())
    if (IsAlbumArtElement(e)) art.push_back(e);
  record.tags.Clear();
  std::vector<std::wstring> emptied;
  for (const TagRow& row : rows) {
    if (row.kind != kTagRowValue) continue;
    if (row.value.empty()) {
      const clTagElement* old = ShownElement(before, row.name);
      // A row counts as emptied only if the shown element had a non-empty value; a row that was
      // already empty adds nothing.
      if (old && !old->value.empty()) emptied.push_back(row.name);
      continue;
    }
    const std::wstring value = ValueFromList(row.value);
    record.tags.Add(row.name, value);
    // A value still holding "<different>" stays in this record but is not spread to other records.
    if (value.find(kDifferent) != std::wstring::npos) continue;
    if (single) {
      clTagList& combined = Combined().tags;
      // Example: if combined has Artist=A and this file now says A, it is left alone; B, or a name
      // combined lacks, gives "<different>".
      clTagElement* have = combined.Find(row.name);
      if (!have)
        combined.Add(row.name, kDifferent);
      else if (have->value != value)
        have->value = kDifferent;
    } else {
      // In the combined view the value overwrites, or is added to, every file record.
      for (clTagEditRecord& file : records_) {
        if (file.key == kCombinedKey) continue;
        if (clTagElement* have = file.tags.Find(row.name))
          have->value = value;
        else
          file.tags.Add(row.name, value);
      }
    }
  }
  for (const clTagElement& e : art)
    if (!record.tags.Find(e.name)) record.tags.Add(e.name, e.value, e.data.data(), e.data.size());
  // An emptied value is the removal of that element in this view.
  for (const std::wstring& name : emptied) {
    if (single) {
      Record(key).AddDelete(name);
      MarkCombinedDifferent(name);
    } else {
      RemoveEverywhere(name);
    }
  }
}

int clTagEdits::RemoveRow(std::vector<TagRow>& rows, int index, const std::wstring& key) {
  if (!RowRemovable(rows, index)) return -1;
  const bool single = key != kCombinedKey;
  Combined();
  const TagRow row = rows[index];
  if (row.kind == kTagRowPicture) {
    const int k = PictureRowNumber(row.name);
    if (!single || k <= 0) return -1;
    // Every album-art element of the file is queued for deletion, not only picture k.
    clTagEditRecord& record = Record(key);
    for (const clTagElement& e : record.tags.Elements())
      if (StartsWithNoCase(e.name, kAlbumArtPrefix)) record.AddDelete(e.name);
    clTagList& tags = record.tags;
    // The list is rebuilt without the first match, and the others are copied with their data.
    for (size_t i = 0; i < tags.Count(); ++i)
      if (IsPictureName(tags.At(i).name, k)) {
        std::vector<clTagElement> kept;
        for (size_t j = 0; j < tags.Count(); ++j)
          if (j != i) kept.push_back(tags.At(j));
        tags.Clear();
        for (const clTagElement& e : kept) tags.Add(e.name, e.value, e.data.data(), e.data.size());
        break;
      }
    // Later picture elements move down one number, keeping their descriptions, until the first
    // gap.
    for (int m = k + 1; m <= kMaxPictureRows + 1; ++m) {
      clTagElement* later = FindPicture(tags, m);
      if (!later) break;
      later->name = AlbumArtName(m - 1, PictureDescription(later->name));
    }
    // Rows after the removed one are renamed to match: removing Art 1 turns Art 2 and Art 3 into
    // Art 1 and Art 2.
    for (size_t i = index + 1; i < rows.size(); ++i) {
      const int n = PictureRowNumber(rows[i].name);
      if (rows[i].kind == kTagRowPicture && n > 0) rows[i].name = L"Art " + IntToText(n - 1);
    }
  } else if (single) {
    Record(key).AddDelete(row.name);
    MarkCombinedDifferent(row.name);
  } else {
    RemoveEverywhere(row.name);
  }
  rows.erase(rows.begin() + index);
  // The selection stays at the same index or falls back to the new last row: removing index 2 of 3
  // returns 1, and no rows left gives -1.
  if (rows.empty()) return -1;
  return std::min(index, static_cast<int>(rows.size()) - 1);
}

bool clTagEdits::ClearAll(std::vector<TagRow>& rows, const std::wstring& key) {
  // Only value and picture rows are removed; rows of other kinds stay.
  const size_t before = rows.size();
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](const TagRow& r) { return r.kind == kTagRowValue || r.kind == kTagRowPicture; }),
             rows.end());
  Combined();
  if (key != kCombinedKey) {
    clTagEditRecord& record = Record(key);
    // The clear flag covers every element, so pending deletes are dropped. Each name the file held
    // is marked "<different>" in combined before its tags are emptied.
    record.clear = true;
    record.deletes.clear();
    for (const clTagElement& e : record.tags.Elements()) MarkCombinedDifferent(e.name);
    Record(key).tags.Clear();
  } else {
    // The combined view clears every record, "<combined>" included.
    for (clTagEditRecord& record : records_) {
      record.clear = true;
      record.deletes.clear();
      record.tags.Clear();
    }
  }
  return rows.size() != before;
}

void clTagEdits::Written() {
  // Tags stay as edited; only the pending write instructions are reset.
  for (clTagEditRecord& record : records_) {
    record.clear = false;
    record.deletes.clear();
  }
}

bool TagValueChanged(const clTagEditRecord& record, const std::wstring& name, const std::wstring& listText) {
  // A missing element counts as changed, so a new row marks the page changed whatever its text.
  const clTagElement* e = record.tags.Find(name);
  return !e || e->value != ValueFromList(listText);
}

}  // namespace tv
