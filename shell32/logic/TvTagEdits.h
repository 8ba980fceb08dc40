// The tag page's edit records and what its operations do to them: one record
// per file plus "<combined>", the merge of the files into "<combined>",
// ratings between the file form (0..10) and the screen form (0..5), and
// commit, remove, clear all against the rows of the value list.
#pragma once
#include <string>
#include <vector>

#include "TvTagRows.h"
#include "clTagList.h"

namespace tv {

constexpr const wchar_t* kCombinedKey = L"<combined>";

struct clTagEditRecord {
  std::wstring key;  // kCombinedKey or the file's full path
  clTagList tags;
  std::vector<std::wstring> deletes;  // names to delete from the file on the next write
  bool clear = false;                 // all tags of the file go on the next write

  void AddDelete(const std::wstring& name);
};

// "rating" (A-Z folded) holds 0..10 in the file and half that on screen.
bool IsRatingName(const std::wstring& name);
// 7 -> "3.5", 10 -> "5".
std::wstring RatingToScreen(const std::wstring& fileValue);
// Read as a decimal number ("." point, reading stops at the first other
// character), doubled and truncated toward zero: "4.7" -> "9".
std::wstring RatingToFile(const std::wstring& screenValue);
void RatingsToScreen(clTagList& tags);
void RatingsToFile(clTagList& tags);

// A file's tags as the records keep them: ratings in screen form, hidden
// elements dropped except album art.
void PrepareFileTags(clTagList& tags);

// Merges one file's prepared tags into "<combined>". Elements with empty
// values never take part; a name one file lacks shows "<different>".
void MergeIntoCombined(clTagList& combined, const clTagList& file, bool firstFile);

class clTagEdits {
 public:
  // Empties the records and adds "<combined>" with an empty tag list.
  void Reset();
  // Adds the record of one file (tags as read), prepares and merges it.
  clTagEditRecord& AddFile(const std::wstring& path, clTagList tags);

  std::vector<clTagEditRecord>& Records() { return records_; }
  const std::vector<clTagEditRecord>& Records() const { return records_; }
  clTagEditRecord& Combined() { return Record(kCombinedKey); }
  // The record of that key (exact comparison), created empty when missing.
  clTagEditRecord& Record(const std::wstring& key);
  const clTagEditRecord* FindRecord(const std::wstring& key) const;

  // Takes the rows of the view of `key` back into the records. A value the
  // user emptied removes that element in the view, as Remove does.
  void Commit(const std::vector<TagRow>& rows, const std::wstring& key);
  // Removes the row at `index` (a value or picture row) and what it stands
  // for; picture rows after it are renumbered. The index to select next,
  // or -1 when nothing was removed.
  int RemoveRow(std::vector<TagRow>& rows, int index, const std::wstring& key);
  // Deletes every value and picture row and marks the view's files for
  // clearing. True when any row was deleted.
  bool ClearAll(std::vector<TagRow>& rows, const std::wstring& key);
  // After a write: clear flags reset, delete lists emptied.
  void Written();

 private:
  void RemoveEverywhere(const std::wstring& name);
  void MarkCombinedDifferent(const std::wstring& name);

  std::vector<clTagEditRecord> records_;
};

// Whether the edited text differs from the record's element of that name
// (none counts as different); decides whether the page is marked changed.
bool TagValueChanged(const clTagEditRecord& record, const std::wstring& name, const std::wstring& listText);

}  // namespace tv
