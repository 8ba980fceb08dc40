/*
 * Sends edit records to the files through clTagFileAccess, one record at a time. For each record
 * it applies the clear and the named deletions first, then reads the file afresh, then Sets only
 * the elements that still differ.
 */
#include "TvTagWrite.h"

#include "TvPropRows.h"

namespace tv {

clTagList ChangedElements(const clTagList& edited, const clTagList& current) {
  clTagList changed;
  for (const clTagElement& e : edited.Elements()) {
    if (e.value.find(kDifferent) != std::wstring::npos) continue;
    const clTagElement* now = current.Find(e.name);
    // A name the file lacks always differs. An element the file holds as text is compared by
    // value, and one with data is compared by its bytes.
    const bool differs = !now || (now->data.empty() ? now->value != e.value : now->data != e.data);
    if (differs) changed.Add(e.name, e.value, e.data.data(), e.data.size());
  }
  return changed;
}

std::wstring WriteTagEdits(clTagEdits& edits, clTagFileAccess& files) {
  std::wstring failures;
  for (const clTagEditRecord& record : edits.Records()) {
    if (record.key == kCombinedKey) continue;
    bool failed = false;
    if (record.clear && !files.DeleteTags(record.key, {})) failed = true;
    if (!record.deletes.empty() && !files.DeleteTags(record.key, record.deletes)) failed = true;
    clTagList current;
    // The read comes after the deletions, so a deleted element that the record still holds counts
    // as changed and is sent again.
    files.ReadTags(record.key, current);
    RatingsToScreen(current);
    clTagList changed = ChangedElements(record.tags, current);
    if (!changed.Empty()) {
      RatingsToFile(changed);
      const clTagFileAccess::SetResult result = files.SetTags(record.key, changed.Save());
      if (result == clTagFileAccess::kSetFailed) failed = true;
      // Changed is reported after a failed Set as well; only a file without a decoder skips it.
      if (result != clTagFileAccess::kNoDecoder) files.Changed(record.key);
    }
    if (failed) failures += L"\r\n  " + record.key;
  }
  edits.Written();
  return failures;
}

std::wstring WriteFailureMessage(const std::wstring& failures) {
  return L"Unable to write ID Tags for:\r\n" + failures;
}

}  // namespace tv
