// Tag lists built in one line, and files kept in memory behind the write's
// file access (the decoders' part is covered by the page tests on WAVE files).
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TvString.h"
#include "TvTagWrite.h"

// Adds the pairs in the order given, so tests control element order.
inline clTagList Tags(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
  clTagList tags;
  for (const auto& item : items) tags.Add(item.first, item.second);
  return tags;
}

// A picture element has an empty text value and 16 bytes all set to fill, so pictures can be told
// apart by their first byte.
inline void AddPicture(clTagList& tags, const std::wstring& name, unsigned char fill) {
  std::vector<unsigned char> bytes(16, fill);
  tags.Add(name, L"", bytes.data(), bytes.size());
}

// "(none)" for a missing element lets a test compare the result directly as a string.
inline std::wstring ValueOf(const clTagList& tags, const std::wstring& name) {
  const clTagElement* e = tags.Find(name);
  return e ? e->value : L"(none)";
}

// Keeps each file's tags in a map by path and records every call. Paths in failSet, failDelete and
// noDecoder make the matching call fail.
class clMemoryTagFiles : public tv::clTagFileAccess {
 public:
  std::map<std::wstring, clTagList> files;
  std::set<std::wstring> failSet, failDelete, noDecoder;
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> deleteCalls;
  std::vector<std::pair<std::wstring, clTagList>> setCalls;
  std::vector<std::wstring> changed;

  bool DeleteTags(const std::wstring& path, const std::vector<std::wstring>& names) override {
    // Recorded before the failure check, so failed deletions still show up in deleteCalls.
    deleteCalls.emplace_back(path, names);
    if (failDelete.count(path)) return false;
    clTagList& tags = files[path];
    // An empty name list clears the whole file.
    if (names.empty()) {
      tags.Clear();
      return true;
    }
    // Remove is repeated until it finds nothing, so duplicates of a name go too.
    for (const std::wstring& name : names)
      while (tags.Remove(name)) {
      }
    return true;
  }
  void ReadTags(const std::wstring& path, clTagList& tags) override { tags = files[path]; }
  SetResult SetTags(const std::wstring& path, const std::vector<std::uint8_t>& block) override {
    // Returned before the call is recorded, so setCalls holds no entry for such a file.
    if (noDecoder.count(path)) return kNoDecoder;
    clTagList sent;
    // The block is decoded back into a list so tests can inspect what was sent.
    sent.Load(block.data(), static_cast<std::int64_t>(block.size()));
    setCalls.emplace_back(path, sent);
    if (failSet.count(path)) return kSetFailed;
    files[path].Merge(sent, true);
    return kSetDone;
  }
  void Changed(const std::wstring& path) override { changed.push_back(path); }
};
