// The audio types the batch converter lists: one entry per accepted
// "Decodes" item of every decoder (duplicates kept), each with an excluded
// flag the filter dialog sets, and the audio test with its one-entry cache.
#pragma once
#include <string>
#include <vector>

namespace tv {

struct AudioTypeEntry {
  std::wstring extension;  // with its leading ".", as the plug-in gave it
  std::wstring description;
  bool excluded = false;
};

class clAudioTypes {
 public:
  // Appends an entry unless its extension holds ".IGNORE"; false when skipped.
  bool AddDecodesItem(const std::wstring& extension, const std::wstring& description);
  std::vector<AudioTypeEntry>& Entries() { return entries_; }
  const std::vector<AudioTypeEntry>& Entries() const { return entries_; }

  // Whether a file name has the extension of an entry that is not excluded
  // (A-Z folded). The last accepted extension is remembered.
  bool IsAudioFile(const std::wstring& fileName);
  void ClearCache() { cache_.clear(); }

  // The stored exclusions: each excluded entry's extension and ";", in entry order.
  std::wstring ExclusionText() const;
  // Excludes every entry whose extension followed by ";" occurs in `text`
  // (case-sensitive), includes every other.
  void ApplyExclusionText(const std::wstring& text);

 private:
  std::vector<AudioTypeEntry> entries_;
  std::wstring cache_;
};

}  // namespace tv
